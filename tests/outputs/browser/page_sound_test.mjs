// The page's sound takes the panel's sound settings: against `panel live
// --headless --serve` with its pitches set away from the default's, the
// page's oscillator (read from its audio graph: the oscillator the page
// makes and the frequencies it sets on it) starts at the zero pitch set and,
// once the variometer's needle shows, follows the needle at the pitches set.
// The built-in flight runs four times faster; the test waits on the frames.
//
//   node page_sound_test.mjs PANEL_BINARY WORK_DIR NODE_MODULES_DIR
import { mkdirSync } from "node:fs";
import { launchChromium } from "./chromium.mjs";
import { check, sleep, startPanel, stopPanel } from "./panel_process.mjs";

const [panelBinary, workDir, modulesDir] = process.argv.slice(2);
mkdirSync(workDir, { recursive: true });
const pitch = { sink: 300, zero: 800, climb: 2400 };   // the default: 200:500:1500

const panel = startPanel(panelBinary, ["--seconds", "120", "--speed", "4", "--pitch",
                                       `${pitch.sink}:${pitch.zero}:${pitch.climb}`]);
const { url } = await panel.address;
const { browser, close } = await launchChromium(modulesDir, ["--autoplay-policy=no-user-gesture-required"]);

// The expected pitch of a climb with the pitches set.
function expectedHz(climb) {
  const deflection = Math.max(-1, Math.min(1, climb / 5));
  return deflection >= 0 ? pitch.zero + (pitch.climb - pitch.zero) * deflection
                         : pitch.zero + (pitch.zero - pitch.sink) * deflection;
}

try {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.soundGraph = { oscillators: [], frequencies: [] };
    const Context = window.AudioContext || window.webkitAudioContext;
    const create = Context.prototype.createOscillator;
    Context.prototype.createOscillator = function () {
      const oscillator = create.call(this);
      const frequency = oscillator.frequency;
      for (const name of ["setValueAtTime", "setTargetAtTime"]) {
        const original = frequency[name].bind(frequency);
        frequency[name] = (value, ...rest) => {
          window.soundGraph.frequencies.push(value);
          return original(value, ...rest);
        };
      }
      window.soundGraph.oscillators.push(oscillator);
      return oscillator;
    };
  });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => window.panelStats.frames > 2 && window.panelStats.hello, { timeout: 60000, polling: 100 });
  await page.click("#sound");
  const started = await page.evaluate(() => window.soundGraph.oscillators.map((o) => o.frequency.value));
  check(started.length === 1 && started[0] === pitch.zero, `the oscillator starts at the zero pitch set (${started})`);

  // Wait for the needle, then compare the last frequency the page set with the needle's pitch.
  await page.waitForFunction(() => (window.panelStats.header || {}).climb_mps !== null &&
                                   (window.panelStats.header || {}).climb_mps !== undefined,
                             { timeout: 100000, polling: 50 });
  let matched = 0;
  for (let tries = 0; tries < 40 && matched < 5; ++tries) {
    await sleep(100);
    const { climb, set } = await page.evaluate(() => ({ climb: window.panelStats.header.climb_mps,
                                                       set: window.soundGraph.frequencies.at(-1) }));
    if (climb === null || set === undefined) continue;
    const wanted = expectedHz(climb);
    if (Math.abs(set - wanted) <= 0.03 * wanted) ++matched;
  }
  check(matched >= 5, `the page's oscillator follows the needle at the pitches set (${matched} of 5 samples)`);
  console.log("page sound: the oscillator follows the settings");
} finally {
  await close();
  await stopPanel(panel);
}
