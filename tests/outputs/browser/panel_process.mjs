// The panel as the browser tests run it: `panel live --headless --serve 0`
// started, the address it prints read, stopped with Ctrl-C (it then writes
// its files), and its trace read back.
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";

export function fail(message) {
  console.error("FAILED: " + message);
  process.exitCode = 1;
  throw new Error(message);
}

export function check(condition, message) {
  if (!condition) fail(message);
  console.log("ok: " + message);
}

// Starts the panel; resolves when it prints the page's address. PANEL_LAUNCHER,
// when set, runs it (Wine for the Windows panel).
export function startPanel(panelBinary, args) {
  const launcher = process.env.PANEL_LAUNCHER ? [process.env.PANEL_LAUNCHER, panelBinary] : [panelBinary];
  const child = spawn(launcher[0], [...launcher.slice(1), "live", "--headless", "--serve", "0", ...args], {
    env: { ...process.env, SDL_AUDIODRIVER: "dummy", ASAN_OPTIONS: "detect_leaks=0" },
    stdio: ["ignore", "pipe", "pipe"],
  });
  let output = "";
  const ended = new Promise((resolve) => child.on("exit", (code, signal) => resolve({ code, signal, output })));
  const address = new Promise((resolve, reject) => {
    // The limit is cleared once the address is known: a pending timer would keep Node running until it fires.
    const limit = setTimeout(() => reject(new Error("the panel printed no address in 60 s:\n" + output)), 60000);
    const take = (chunk) => {
      output += chunk.toString();
      const found = output.match(/the panel in a browser: (http:\/\/127\.0\.0\.1:(\d+)\/)/);
      if (found) {
        clearTimeout(limit);
        resolve({ url: found[1], port: Number(found[2]) });
      }
    };
    child.stdout.on("data", take);
    child.stderr.on("data", take);
    ended.then(() => {
      clearTimeout(limit);
      reject(new Error("the panel ended before serving:\n" + output));
    });
  });
  return { child, address, ended, output: () => output };
}

// Ctrl-C, as a user stops a headless panel; resolves with how it ended.
export async function stopPanel(panel) {
  panel.child.kill("SIGINT");
  const timer = setTimeout(() => panel.child.kill("SIGKILL"), 30000);
  const end = await panel.ended;
  clearTimeout(timer);
  return end;
}

// The fields of a CSV line, with quoted fields (a comma or a doubled quote inside).
function csvFields(line) {
  const fields = [];
  let field = "";
  let quoted = false;
  for (let i = 0; i < line.length; ++i) {
    const c = line[i];
    if (quoted) {
      if (c === '"' && line[i + 1] === '"') { field += '"'; ++i; }
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ",") { fields.push(field); field = ""; }
    else field += c;
  }
  fields.push(field);
  return fields;
}

// The trace's rows as objects by column name.
export function readTrace(file) {
  const lines = readFileSync(file, "utf8").split("\n").filter((line) => line !== "");
  const names = csvFields(lines[0]);
  return lines.slice(1).map((line) => {
    const fields = csvFields(line);
    return Object.fromEntries(names.map((name, i) => [name, fields[i]]));
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
