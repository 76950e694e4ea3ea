// A small certificate authority of the site's own (made once with openssl and kept in a folder
// beside the site), and certificates it signs for this machine's names and addresses, so that a
// tablet that trusts the authority gets https from the machine: offline play, install and sharing
// are only given to a secure page.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const crypto = require("crypto");
const {execFileSync} = require("child_process");

function openssl(args, cwd) {
  try {
    execFileSync("openssl", args, {cwd, stdio: ["ignore", "ignore", "pipe"]});
  } catch (e) {
    if (e.code === "ENOENT") throw new Error("openssl is not installed (tools/setup.sh test installs it)");
    throw new Error(`openssl ${args[0]} failed: ${String(e.stderr || e.message).trim()}`);
  }
}

// The authority: dir/ca.key and dir/ca.crt, made when missing.
function authority(dir) {
  fs.mkdirSync(dir, {recursive: true, mode: 0o700});
  const key = path.join(dir, "ca.key"), cert = path.join(dir, "ca.crt");
  if (!fs.existsSync(key) || !fs.existsSync(cert)) {
    openssl(["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "3650",
             "-keyout", key, "-out", cert, "-subj", `/CN=Velvarine on ${os.hostname()}`,
             "-addext", "basicConstraints=critical,CA:TRUE,pathlen:0",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign"], dir);
    fs.chmodSync(key, 0o600);
  }
  return {key, cert};
}

// The machine's names and IPv4 addresses (loopback included).
function machineNames() {
  const host = os.hostname();
  const names = [...new Set([host, host.includes(".") ? null : host + ".local", "localhost"].filter(Boolean))];
  const addresses = ["127.0.0.1"];
  for (const list of Object.values(os.networkInterfaces())) {
    for (const n of list || []) if (n.family === "IPv4" && !addresses.includes(n.address)) addresses.push(n.address);
  }
  return {names, addresses};
}

// A certificate for the names and addresses, signed by the authority in dir; the one made last
// time is kept while it is for the same names and has more than a month left. Tablets take a
// server certificate of at most 825 days.
function certificateFor(dir, {names, addresses = []}) {
  const ca = authority(dir);
  const key = path.join(dir, "server.key"), cert = path.join(dir, "server.crt"), made = path.join(dir, "server.names");
  const want = names.map((n) => "DNS:" + n).concat(addresses.map((a) => "IP:" + a)).join(",");
  const fresh = () => {
    try {
      if (fs.readFileSync(made, "utf8") !== want) return false;
      const x = new crypto.X509Certificate(fs.readFileSync(cert));
      return new Date(x.validTo).getTime() - Date.now() > 30 * 86400e3 && x.checkIssued(new crypto.X509Certificate(fs.readFileSync(ca.cert)));
    } catch (e) {
      return false;
    }
  };
  if (!fresh()) {
    const ext = path.join(dir, "server.ext");
    fs.writeFileSync(ext, `basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n` +
                          `extendedKeyUsage=serverAuth\nsubjectAltName=${want}\n`);
    const csr = path.join(dir, "server.csr");
    openssl(["req", "-newkey", "rsa:2048", "-nodes", "-sha256", "-keyout", key, "-out", csr, "-subj", `/CN=${names[0]}`], dir);
    openssl(["x509", "-req", "-in", csr, "-CA", ca.cert, "-CAkey", ca.key, "-CAcreateserial", "-sha256",
             "-days", "800", "-out", cert, "-extfile", ext], dir);
    fs.chmodSync(key, 0o600);
    fs.rmSync(csr, {force: true});
    fs.writeFileSync(made, want);
  }
  return {ca: ca.cert, cert, key, names, addresses};
}

const machineCertificate = (dir) => certificateFor(dir, machineNames());

// The SHA-256 of a certificate's public key, base64 (what chromium's
// --ignore-certificate-errors-spki-list names a certificate by).
function spkiHash(certFile) {
  const der = new crypto.X509Certificate(fs.readFileSync(certFile)).publicKey.export({type: "spki", format: "der"});
  return crypto.createHash("sha256").update(der).digest("base64");
}

module.exports = {authority, certificateFor, machineCertificate, machineNames, spkiHash};
