package com.velvarine.game.test;

/**
 * A host that lacks what the game asks for: most methods are missing, one has another
 * signature, and the ones that exist throw.
 */
public final class LackingHost {
    private LackingHost() {}

    public static int moreGames() { return 1; }  // "()I", not "()V"
    public static void rateUs() { throw new IllegalStateException("the rating page is broken"); }
    public static float getScaleLevel() { throw new IllegalStateException("no banner"); }
}
