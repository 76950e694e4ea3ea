// Every particle effect of the game, in Particle Designer's terms. Sizes and speeds are in
// design units (the game scales most effects by the screen factor), angles in degrees with
// 90 straight up, colours 0..1. An effect's node is where the game places it, so emitters
// sit at 0, 0 and spread through sourcePositionVariance. duration -1 runs for ever; a finite
// one ends by itself and the engine removes it once its last particle has died.

const ADD = { blendFuncSource: 770, blendFuncDestination: 1 }; // glowing light
const NORMAL = { blendFuncSource: 770, blendFuncDestination: 771 }; // solid colour

const defaults = {
  maxParticles: 50, duration: -1, emitterType: 0,
  angle: 90, angleVariance: 0, speed: 0, speedVariance: 0,
  gravityx: 0, gravityy: 0, radialAcceleration: 0, radialAccelVariance: 0,
  tangentialAcceleration: 0, tangentialAccelVariance: 0,
  sourcePositionx: 0, sourcePositiony: 0, sourcePositionVariancex: 0, sourcePositionVariancey: 0,
  particleLifespan: 1, particleLifespanVariance: 0,
  start: [1, 1, 1, 1], startVar: [0, 0, 0, 0], finish: [1, 1, 1, 0], finishVar: [0, 0, 0, 0],
  startParticleSize: 32, startParticleSizeVariance: 0, finishParticleSize: -1, finishParticleSizeVariance: 0,
  rotationStart: 0, rotationStartVariance: 0, rotationEnd: 0, rotationEndVariance: 0,
  maxRadius: 0, maxRadiusVariance: 0, minRadius: 0, minRadiusVariance: 0,
  rotatePerSecond: 0, rotatePerSecondVariance: 0,
  positionType: 0, yCoordFlipped: 1,
  ...NORMAL,
};

const effect = (o) => ({ ...defaults, ...o });

// A burst: every particle leaves within `seconds`, then the effect ends by itself.
const burst = (count, seconds) => ({ maxParticles: count, duration: seconds, emissionRate: count / seconds });

// The four balloon effects differ only in where their drift takes them; the game tints each.
const balloons = (drift) =>
  effect({
    texture: 'particle_balloon.png',
    maxParticles: 14, emissionRate: 1.3, particleLifespan: 9, particleLifespanVariance: 0.5,
    sourcePositionVariancex: 180, sourcePositionVariancey: 10,
    angle: 90, angleVariance: 6, speed: 95, speedVariance: 25, gravityx: drift, gravityy: 10,
    startParticleSize: 96, startParticleSizeVariance: 16, finishParticleSize: -1,
    start: [0.93, 0.93, 0.93, 1], startVar: [0.07, 0.07, 0.07, 0], finish: [0.93, 0.93, 0.93, 0.9], finishVar: [0.07, 0.07, 0.07, 0],
    rotationStart: -8, rotationStartVariance: 6, rotationEnd: 8, rotationEndVariance: 6,
  });

export const effects = {
  // Gentle twinkles over the whole screen behind the play, for as long as a screen is shown.
  'Tavorin_bg.plist': effect({
    texture: 'particle_sparkle.png', ...ADD,
    maxParticles: 36, emissionRate: 12, particleLifespan: 3, particleLifespanVariance: 1,
    sourcePositionVariancex: 384, sourcePositionVariancey: 512,
    angle: 90, angleVariance: 180, speed: 8, speedVariance: 6, gravityy: 3,
    startParticleSize: 34, startParticleSizeVariance: 14, finishParticleSize: 6,
    start: [1, 0.92, 0.7, 0.9], startVar: [0, 0.08, 0.3, 0.1], finish: [1, 0.85, 1, 0],
    rotationStart: 0, rotationStartVariance: 45, rotationEnd: 90, rotationEndVariance: 45,
  }),

  // Celebrations: short, bright, over in about two seconds.
  // Golden stars bursting out and tumbling down.
  'attrection_star.plist': effect({
    texture: 'particle_star.png', ...burst(45, 0.12),
    particleLifespan: 1.3, particleLifespanVariance: 0.3,
    angle: 90, angleVariance: 180, speed: 420, speedVariance: 120, radialAcceleration: -220, gravityy: -300,
    startParticleSize: 54, startParticleSizeVariance: 16, finishParticleSize: 18,
    start: [1, 0.82, 0.15, 1], startVar: [0, 0.12, 0.15, 0], finish: [1, 0.55, 0.3, 0],
    rotationStart: 0, rotationStartVariance: 180, rotationEnd: 0, rotationEndVariance: 540,
  }),
  // Confetti of every colour thrown up, fluttering down.
  'dress.plist': effect({
    texture: 'particle_confetti.png', ...burst(70, 0.15),
    particleLifespan: 1.8, particleLifespanVariance: 0.4,
    angle: 90, angleVariance: 75, speed: 520, speedVariance: 160, gravityy: -620, radialAcceleration: -90,
    startParticleSize: 32, startParticleSizeVariance: 8, finishParticleSize: 22,
    start: [1, 0.5, 0.55, 1], startVar: [0, 0.5, 0.45, 0], finish: [1, 0.5, 0.55, 0], finishVar: [0, 0.5, 0.45, 0],
    rotationStart: 0, rotationStartVariance: 180, rotationEnd: 0, rotationEndVariance: 900,
  }),
  // A ring of twinkles racing outwards, slowing as it grows.
  'ExplodingRing.plist': effect({
    texture: 'particle_sparkle.png', ...burst(110, 0.05),
    particleLifespan: 1.1, particleLifespanVariance: 0.05,
    angle: 90, angleVariance: 180, speed: 460, speedVariance: 8, radialAcceleration: -260,
    startParticleSize: 40, startParticleSizeVariance: 8, finishParticleSize: 10,
    start: [0.55, 0.45, 1, 1], startVar: [0.35, 0.35, 0, 0], finish: [1, 0.35, 0.8, 0],
    rotationStart: 0, rotationStartVariance: 45, rotationEnd: 180, rotationEndVariance: 45,
  }),
  // Pink hearts floating up and swelling as they fade.
  'like.plist': effect({
    texture: 'particle_heart.png', ...burst(14, 0.3),
    particleLifespan: 1.5, particleLifespanVariance: 0.3,
    angle: 90, angleVariance: 50, speed: 190, speedVariance: 60, gravityy: 60, radialAcceleration: -50,
    sourcePositionVariancex: 12, sourcePositionVariancey: 12,
    startParticleSize: 40, startParticleSizeVariance: 12, finishParticleSize: 70, finishParticleSizeVariance: 12,
    start: [1, 0.32, 0.55, 1], startVar: [0, 0.15, 0.15, 0], finish: [1, 0.55, 0.75, 0],
    rotationStart: 0, rotationStartVariance: 20, rotationEnd: 0, rotationEndVariance: 25,
  }),
  // Rainbow stars whirling out in a spiral.
  'Tool_Completion.plist': effect({
    texture: 'particle_star.png', ...burst(70, 0.25),
    particleLifespan: 1.4, particleLifespanVariance: 0.3,
    angle: 90, angleVariance: 180, speed: 230, speedVariance: 50, tangentialAcceleration: 320, radialAcceleration: 60,
    startParticleSize: 46, startParticleSizeVariance: 12, finishParticleSize: 14,
    start: [0.55, 0.6, 1, 1], startVar: [0.45, 0.4, 0, 0], finish: [1, 0.8, 1, 0],
    rotationStart: 0, rotationStartVariance: 180, rotationEnd: 360, rotationEndVariance: 180,
  }),
  // A burst of golden glitter, twinkling as it spreads and settles.
  'ToolCompleteParticle.plist': effect({
    texture: 'particle_sparkle.png', ...burst(90, 0.15),
    particleLifespan: 1.2, particleLifespanVariance: 0.4,
    angle: 90, angleVariance: 180, speed: 340, speedVariance: 220, radialAcceleration: -180, gravityy: -140,
    startParticleSize: 54, startParticleSizeVariance: 20, finishParticleSize: 10,
    start: [1, 0.8, 0.2, 1], startVar: [0, 0.12, 0.2, 0], finish: [1, 0.45, 0.6, 0],
    rotationStart: 0, rotationStartVariance: 90, rotationEnd: 0, rotationEndVariance: 360,
  }),

  // The completion view: balloons rising from the bottom edge for as long as it is shown.
  // Their emitters stand at x 100, 200, 300 and 400: a wind that grows from red to blue
  // carries the later colours over the right half of the screen as they rise.
  'ballon_Red.plist': balloons(2),
  'ballon_Green.plist': balloons(6),
  'ballon_Purple.plist': balloons(10),
  'ballon_Blue.plist': balloons(14),

  // Tools, running while the tool is held (the game parks them off screen otherwise).
  // Shower spray: fine drops falling from the shower head, left behind as it moves.
  'shower_particle.plist': effect({
    texture: 'particle_drop.png',
    maxParticles: 220, emissionRate: 280, particleLifespan: 0.7, particleLifespanVariance: 0.15,
    sourcePositionVariancex: 18, sourcePositionVariancey: 4,
    angle: 270, angleVariance: 13, speed: 420, speedVariance: 80, gravityy: -650,
    startParticleSize: 20, startParticleSizeVariance: 6, finishParticleSize: 14,
    start: [0.45, 0.75, 1, 1], startVar: [0.1, 0.08, 0, 0], finish: [0.6, 0.85, 1, 0.15],
  }),
  // Steam: soft white puffs drifting up from the steamer and spreading.
  'steam.plist': effect({
    texture: 'particle_puff.png',
    maxParticles: 60, emissionRate: 28, particleLifespan: 2, particleLifespanVariance: 0.5,
    sourcePositionVariancex: 12, sourcePositionVariancey: 4,
    angle: 90, angleVariance: 14, speed: 70, speedVariance: 20, gravityy: 18,
    startParticleSize: 44, startParticleSizeVariance: 10, finishParticleSize: 120, finishParticleSizeVariance: 20,
    start: [1, 1, 1, 0.55], startVar: [0, 0, 0, 0.1], finish: [0.95, 0.97, 1, 0],
    rotationStart: 0, rotationStartVariance: 180, rotationEnd: 0, rotationEndVariance: 180,
  }),
  // The dryer's warm air: pale wisps streaming out of the nozzle to the left, following it.
  'Drayer.plist': effect({
    texture: 'particle_wind.png', ...ADD,
    maxParticles: 60, emissionRate: 70, particleLifespan: 0.7, particleLifespanVariance: 0.15,
    sourcePositionVariancex: 4, sourcePositionVariancey: 16,
    angle: 180, angleVariance: 7, speed: 560, speedVariance: 100,
    startParticleSize: 50, startParticleSizeVariance: 10, finishParticleSize: 150, finishParticleSizeVariance: 30,
    start: [1, 0.97, 0.9, 0.3], startVar: [0, 0.03, 0.1, 0.08], finish: [1, 1, 1, 0],
    positionType: 1,
  }),
  // Nail clippings: a few pale slivers flicked off the nail, spinning as they drop.
  'NailCut.plist': effect({
    texture: 'particle_nail.png', ...burst(7, 0.08),
    particleLifespan: 0.9, particleLifespanVariance: 0.2,
    angle: 90, angleVariance: 65, speed: 170, speedVariance: 60, gravityy: -720,
    startParticleSize: 34, startParticleSizeVariance: 6, finishParticleSize: -1,
    start: [1, 1, 1, 1], finish: [1, 1, 1, 0],
    rotationStart: 0, rotationStartVariance: 180, rotationEnd: 0, rotationEndVariance: 720,
  }),
  // Plucked hairs: little dark curls flicked up and away.
  'eyebrow.plist': effect({
    texture: 'particle_hair.png', ...burst(8, 0.1),
    particleLifespan: 0.9, particleLifespanVariance: 0.2,
    angle: 90, angleVariance: 55, speed: 150, speedVariance: 50, gravityy: -520,
    startParticleSize: 40, startParticleSizeVariance: 8, finishParticleSize: -1,
    start: [1, 1, 1, 1], finish: [1, 1, 1, 0],
    rotationStart: 0, rotationStartVariance: 180, rotationEnd: 0, rotationEndVariance: 540,
  }),
};
