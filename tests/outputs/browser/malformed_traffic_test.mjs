// Bad traffic at the panel's web server over loopback: unknown paths, junk,
// oversized headers however they arrive, a body, foreign hosts and origins
// (names that only look like loopback ones too), a malformed WebSocket
// frame, an oversized or unknown message, a bad choice of gauges, a viewer
// beyond the limit, and a crowd of slow senders holding every connection
// while a page loads. Each gets its answer or loses its connection, and the
// panel runs on: it still serves, ends cleanly, and its trace has a row for
// every frame.
//
//   node malformed_traffic_test.mjs PANEL_BINARY WORK_DIR
import { createHash, randomBytes } from "node:crypto";
import { mkdirSync } from "node:fs";
import net from "node:net";
import path from "node:path";
import { check, readTrace, startPanel, stopPanel } from "./panel_process.mjs";

const [panelBinary, workDir] = process.argv.slice(2);
mkdirSync(workDir, { recursive: true });
const trace = path.join(workDir, "malformed-trace.csv");

// Sends raw bytes; resolves with everything the server sent until it closed
// the connection (or `waitMs` passed: then `closed` is false), or until what
// it sent satisfies `enough`.
function exchange(port, bytes, waitMs = 5000, after = null, enough = null) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    let received = Buffer.alloc(0);
    let done = false;
    let limit = null;   // cleared when done: a pending timer keeps Node running
    const finish = (closed) => {
      if (done) return;
      done = true;
      clearTimeout(limit);
      socket.destroy();
      resolve({ text: received.toString("latin1"), bytes: received, closed });
    };
    socket.on("connect", () => {
      socket.write(bytes);
      if (after) after(socket);
    });
    socket.on("data", (chunk) => {
      received = Buffer.concat([received, chunk]);
      if (enough && enough(received)) finish(false);
    });
    socket.on("close", () => finish(true));
    socket.on("error", () => finish(true));
    limit = setTimeout(() => finish(false), waitMs);
  });
}

function request(lines) { return lines.join("\r\n") + "\r\n\r\n"; }

function upgrade(port, target, extra = []) {
  return request([`GET ${target} HTTP/1.1`, `Host: 127.0.0.1:${port}`, "Upgrade: websocket", "Connection: Upgrade",
                  `Sec-WebSocket-Key: ${randomBytes(16).toString("base64")}`, "Sec-WebSocket-Version: 13", ...extra]);
}

// A client's masked frame.
function frame(opcode, payload) {
  const mask = randomBytes(4);
  const body = Buffer.from(payload);
  const masked = Buffer.from(body.map((byte, i) => byte ^ mask[i % 4]));
  let head;
  if (body.length < 126) head = Buffer.from([0x80 | opcode, 0x80 | body.length]);
  else head = Buffer.from([0x80 | opcode, 0x80 | 126, body.length >> 8, body.length & 0xff]);
  return Buffer.concat([head, mask, masked]);
}

// The close code in a server's close frame after the handshake's answer, if any.
function closeCode(bytes) {
  const end = bytes.indexOf("\r\n\r\n");
  let at = end < 0 ? 0 : end + 4;
  while (at + 2 <= bytes.length) {
    const opcode = bytes[at] & 0x0f;
    let length = bytes[at + 1] & 0x7f;
    let start = at + 2;
    if (length === 126) { length = bytes.readUInt16BE(at + 2); start += 2; }
    if (opcode === 0x8) return length >= 2 ? bytes.readUInt16BE(start) : 1005;
    at = start + length;
  }
  return null;
}

const panel = startPanel(panelBinary, ["--trace", trace, "--max-viewers", "2", "--seconds", "120"]);
const { port } = await panel.address;
const host = `Host: 127.0.0.1:${port}`;

const page = await exchange(port, request(["GET / HTTP/1.1", host, "Connection: close"]));
check(page.text.startsWith("HTTP/1.1 200") && page.text.includes("/panel.js"), "the page is served");
check(!/(src|href)="https?:/.test(page.text), "the page needs nothing from outside");

const missing = await exchange(port, request(["GET /etc/passwd HTTP/1.1", host, "Connection: close"]));
check(missing.text.startsWith("HTTP/1.1 404"), "an unknown path gets 404");

const junk = await exchange(port, "\x16\x03\x01\x02\x00 this is not HTTP\r\n\r\n");
check(junk.text.startsWith("HTTP/1.1 400") && junk.closed, "junk gets 400 and its connection closes");

const oversized = await exchange(port, "GET / HTTP/1.1\r\n" + host + "\r\nX-Long: " + "a".repeat(20000) + "\r\n\r\n");
check(oversized.closed && !oversized.text.includes("200 OK"), "oversized headers close the connection");
// Over 8 KB of headers in many short lines, with the port in Host and without, at once and line by line.
for (const [lines, withPort, pieces] of [[2000, true, false], [20000, true, false], [2000, false, false], [2000, true, true]]) {
  const head = ["GET / HTTP/1.1", withPort ? host : "Host: 127.0.0.1", ...Array(lines).fill("X-A: b")];
  const text = request(head);
  const many = await exchange(port, pieces ? "" : text, 10000, pieces ? (socket) => {
    for (let at = 0; at < text.length; at += 1000) socket.write(text.slice(at, at + 1000));
  } : null);
  check(many.closed && !many.text.includes("200 OK"),
        `${lines} header lines (Host ${withPort ? "with" : "without"} the port${pieces ? ", sent in pieces" : ""}) close the connection`);
}

const body = await exchange(port, request(["POST / HTTP/1.1", host, "Content-Length: 5"]) + "hello");
check(body.closed && !body.text.includes("200 OK"), "a request with a body closes the connection");

// A web site may point any name of its own at 127.0.0.1 (DNS rebinding): only the loopback names and
// addresses, with the panel's port, are the panel's.
const hosts = [
  ["attacker.example:" + port, 403], ["127.evil.example:" + port, 403], ["127.0.0.1.evil.example:" + port, 403],
  ["[::1].evil.example:" + port, 403], ["[::1]evil:" + port, 403], ["localhost.evil.example:" + port, 403],
  ["127.1:" + port, 403], ["127.0.0.1:" + (port === 65535 ? 1 : port + 1), 403], ["127.0.0.1", 403],
  ["127.0.0.1:" + port + "x", 403], ["", 403],
  ["127.0.0.1:" + port, 200], ["LocalHost:" + port, 200], ["127.0.0.2:" + port, 200], ["[::1]:" + port, 200],
];
for (const [name, status] of hosts) {
  const answer = await exchange(port, request(["GET / HTTP/1.1", "Host: " + name, "Connection: close"]));
  check(answer.text.startsWith(`HTTP/1.1 ${status}`), `Host '${name}' gets ${status}`);
}

for (const page of ["http://attacker.example", "http://127.evil.example:" + port, `http://127.0.0.1:${port}.evil.example`]) {
  const origin = await exchange(port, upgrade(port, "/ws", ["Origin: " + page]));
  check(origin.text.startsWith("HTTP/1.1 403"), `a WebSocket from the page of ${page} gets 403`);
}
const rebound = await exchange(port, request(["GET /ws HTTP/1.1", "Host: 127.evil.example:" + port, "Upgrade: websocket",
  "Connection: Upgrade", `Sec-WebSocket-Key: ${randomBytes(16).toString("base64")}`, "Sec-WebSocket-Version: 13",
  "Origin: http://127.evil.example:" + port]));
check(rebound.text.startsWith("HTTP/1.1 403"), "a WebSocket from a rebound name's own page gets 403");

// A bad choice is refused over the WebSocket, where the page reads why, for good.
const closeFrame = (bytes) => closeCode(bytes) !== null;
for (const [query, reason] of [["gauges=zendavar,teapot", "no gauge 'teapot'"], ["arrange=colum", "no arrangement 'colum'"]]) {
  const refused = await exchange(port, upgrade(port, "/ws?" + query), 5000, null, closeFrame);
  check(refused.text.startsWith("HTTP/1.1 101") && refused.text.includes(reason) &&
        refused.text.includes('"retry":false') && closeCode(refused.bytes) === 1008,
        `?${query} is refused over the WebSocket naming it, not to be retried (1008)`);
}

const notWs = await exchange(port, upgrade(port, "/elsewhere"));
check(notWs.text.startsWith("HTTP/1.1 404"), "a WebSocket at an unknown path gets 404");

// After a good handshake: an unmasked frame with reserved bits, a message over the limit, an unknown message.
const malformedFrame = await exchange(port, upgrade(port, "/ws"), 5000, (socket) => {
  setTimeout(() => socket.write(Buffer.from([0xf1, 0x05, 1, 2, 3, 4, 5])), 300);
});
check(malformedFrame.text.startsWith("HTTP/1.1 101") && malformedFrame.closed, "a malformed frame closes its connection");
const long = await exchange(port, upgrade(port, "/ws"), 5000, (socket) => {
  setTimeout(() => socket.write(frame(0x1, "size " + "1".repeat(1000))), 300);
});
check(long.closed && closeCode(long.bytes) === 1009, "an oversized message closes its connection (1009)");
// The server's close frame is the answer; the connection then waits for the
// client's own close frame, which these clients never send.
const unknown = await exchange(port, upgrade(port, "/ws"), 5000, (socket) => {
  setTimeout(() => socket.write(frame(0x1, "format c:")), 300);
}, closeFrame);
check(closeCode(unknown.bytes) === 1008, "an unknown message closes its connection (1008)");

// Two viewers stay; the third is refused with a reason.
const stay = [];
const holders = [0, 1].map(() => new Promise((resolve) => {
  const socket = net.connect(port, "127.0.0.1", () => socket.write(upgrade(port, "/ws")));
  socket.once("data", () => resolve());
  stay.push(socket);
}));
await Promise.all(holders);
const third = await exchange(port, upgrade(port, "/ws"), 5000, null, closeFrame);
check(third.text.includes("\"refused\"") && third.text.includes("--max-viewers") && third.text.includes('"retry":true') &&
      closeCode(third.bytes) === 1013, "the viewer beyond --max-viewers is refused with a reason, to try later (1013)");
for (const socket of stay) socket.destroy();

// Slow senders fill every connection, a byte every 2 s; a page load still gets its answer at once.
const slow = [];
await Promise.all(Array.from({ length: 70 }, () => new Promise((resolve) => {
  const socket = net.connect(port, "127.0.0.1", () => {
    socket.write("G");
    resolve();
  });
  socket.on("error", () => resolve());
  socket.on("close", () => resolve());
  socket.dripping = setInterval(() => socket.write("E"), 2000);
  slow.push(socket);
})));
const reload = await exchange(port, request(["GET / HTTP/1.1", host, "Connection: close"]), 1500);
check(reload.text.startsWith("HTTP/1.1 200"), "a page load among 70 slow senders gets its page at once");
for (const socket of slow) {
  clearInterval(socket.dripping);
  socket.destroy();
}

const still = await exchange(port, request(["GET / HTTP/1.1", host, "Connection: close"]));
check(still.text.startsWith("HTTP/1.1 200"), "the panel still serves after all that");

const end = await stopPanel(panel);
check(end.code === 0, "the panel ends cleanly on Ctrl-C (exit " + end.code + ")");
const frames = Number((end.output.match(/, (\d+) frames in/) || [])[1]);
const rows = readTrace(trace);
check(frames > 0 && rows.length === frames, `the trace has a row for every frame (${rows.length} of ${frames})`);
let ordered = true;
for (let i = 1; i < rows.length; ++i) ordered &&= Number(rows[i].time_s) > Number(rows[i - 1].time_s);
check(ordered, "the trace's time runs on");
