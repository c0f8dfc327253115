// The glider panel's page: connects to the panel's WebSocket, paints the
// rectangles of each frame the panel sends, sends the finger's or mouse's
// presses on the canvas and the P key, and plays the audio variometer with
// Web Audio from the needle each frame carries. Reconnects by itself, unless
// the panel refused it for a reason that trying again cannot mend (a gauge
// or arrangement it does not have, a key that is not the session's); the
// status says why.
"use strict";

(() => {
  const canvas = document.getElementById("canvas");
  const context = canvas.getContext("2d", { alpha: false });
  const noticeBox = document.getElementById("notice");
  const soundButton = document.getElementById("sound");
  const viewOnly = document.getElementById("view-only");

  const firstRetryMs = 500;
  const lastRetryMs = 5000;
  const refusedRetryMs = 10000;
  const sizeSettleMs = 150;      // a resize sends its size once the window has stopped moving
  const keptLatencies = 2000;

  // What the tests and the measurements read.
  const stats = { connected: false, frames: 0, latencies_ms: [], hello: null, gauges: null, header: null,
                  refused: null, retrying: true, closes: 0 };
  window.panelStats = stats;

  let socket = null;
  let hello = null;
  let retryMs = firstRetryMs;
  let connectionNotice = "connecting to the panel...";
  let panelNotice = "";
  let pointerDown = false;
  let sizeTimer = 0;
  let pendingMove = null;

  // --- the status, in the strip under the panel ---
  function showNotice() {
    noticeBox.textContent = connectionNotice || panelNotice;
  }
  showNotice();

  // --- the canvas at the device's own pixels ---
  function canvasSize() {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    return [Math.max(1, Math.round(box.width * ratio)), Math.max(1, Math.round(box.height * ratio))];
  }
  function sendSize() {
    const [width, height] = canvasSize();
    send("size " + width + " " + height);
  }
  window.addEventListener("resize", () => {
    clearTimeout(sizeTimer);
    sizeTimer = setTimeout(sendSize, sizeSettleMs);
  });

  function send(text) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(text);
  }

  // --- frames ---
  const decoder = new TextDecoder();
  async function paintFrame(buffer) {
    const view = new DataView(buffer);
    const headerLength = view.getUint32(0, true);
    const header = JSON.parse(decoder.decode(new Uint8Array(buffer, 4, headerLength)));
    // One picture holds the rectangles one under the other.
    let bitmap = null;
    if (header.rects.length > 0) {
      const blob = new Blob([new Uint8Array(buffer, 4 + headerLength, header.png_bytes)], { type: "image/png" });
      bitmap = await createImageBitmap(blob);
    }
    if (canvas.width !== header.width || canvas.height !== header.height) {
      canvas.width = header.width;
      canvas.height = header.height;
    }
    canvas.classList.remove("lost");
    let top = 0;
    for (const [x, y, width, height] of header.rects) {
      context.drawImage(bitmap, 0, top, width, height, x, y, width, height);
      top += height;
    }
    if (bitmap) bitmap.close();
    send("shown " + header.frame);
    delete header.rects;
    if (header.gauges) stats.gauges = header.gauges;
    stats.header = header;
    stats.frames += 1;
    requestAnimationFrame(() => {
      stats.latencies_ms.push(Date.now() - header.stamp_ms);
      if (stats.latencies_ms.length > keptLatencies) stats.latencies_ms.shift();
    });
    if (panelNotice !== header.notice) {
      panelNotice = header.notice;
      showNotice();
    }
    canvas.style.cursor = cursorStyle(header.cursor);
    vario.follow(header);
    retryMs = firstRetryMs;
  }

  // --- the connection ---
  function connect() {
    const scheme = location.protocol === "https:" ? "wss://" : "ws://";
    socket = new WebSocket(scheme + location.host + "/ws" + location.search);
    socket.binaryType = "arraybuffer";
    let painting = Promise.resolve();
    socket.onopen = () => {
      stats.connected = true;
      connectionNotice = "";
      showNotice();
      sendSize();
    };
    socket.onmessage = (event) => {
      if (typeof event.data === "string") {
        const message = JSON.parse(event.data);
        if (message.hello) {
          hello = message.hello;
          stats.hello = hello;
          stats.refused = null;
          document.title = "Glider panel: " + hello.title;
          viewOnly.hidden = hello.control;
          vario.configure(hello.tone);
        } else if (message.refused) {
          stats.refused = message.refused;
          stats.retrying = message.retry !== false;
          connectionNotice = message.refused;
          showNotice();
        }
        return;
      }
      painting = painting.then(() => paintFrame(event.data)).catch(() => {});
    };
    socket.onclose = () => {
      stats.connected = false;
      stats.closes += 1;
      socket = null;
      pointerDown = false;
      vario.follow(null);
      canvas.classList.add("lost");
      if (!stats.retrying) return;   // the status says why; a reload tries again
      const wait = stats.refused ? refusedRetryMs : retryMs;
      if (!stats.refused) connectionNotice = "connection to the panel lost; trying again...";
      showNotice();
      retryMs = Math.min(retryMs * 2, lastRetryMs);
      setTimeout(connect, wait);
    };
  }

  // --- finger and mouse ---
  // The canvas pixel under a point of the page (the picture may be letterboxed).
  function canvasPoint(event) {
    const box = canvas.getBoundingClientRect();
    const scale = Math.min(box.width / canvas.width, box.height / canvas.height);
    const left = box.left + (box.width - canvas.width * scale) / 2;
    const top = box.top + (box.height - canvas.height * scale) / 2;
    const x = Math.floor((event.clientX - left) / scale);
    const y = Math.floor((event.clientY - top) / scale);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return null;
    return [x, y];
  }
  canvas.addEventListener("pointerdown", (event) => {
    vario.wake();
    // A viewer without the key sends its presses too: the panel decides, and does nothing with them.
    if (event.button !== 0 || !hello) return;
    const point = canvasPoint(event);
    if (!point) return;
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    pointerDown = true;
    send("down " + point[0] + " " + point[1]);
  });
  function release() {
    if (!pointerDown) return;
    pointerDown = false;
    send("up");
  }
  canvas.addEventListener("pointerup", release);
  canvas.addEventListener("pointercancel", release);
  canvas.addEventListener("lostpointercapture", release);
  canvas.addEventListener("pointermove", (event) => {
    if (event.pointerType !== "mouse") return;
    const first = pendingMove === null;
    pendingMove = canvasPoint(event);
    if (!first) return;
    requestAnimationFrame(() => {
      if (pendingMove) send("move " + pendingMove[0] + " " + pendingMove[1]);
      pendingMove = null;
    });
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // The cursors of the gauges' areas: an arrow up where a click raises or switches on, down where it lowers.
  function arrowCursor(up) {
    const path = up ? "M8 1 L15 8 L11 8 L11 15 L5 15 L5 8 L1 8 Z" : "M8 15 L15 8 L11 8 L11 1 L5 1 L5 8 L1 8 Z";
    const svg = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><path d='" + path +
                "' fill='white' stroke='black'/></svg>";
    return "url(\"data:image/svg+xml," + encodeURIComponent(svg) + "\") 8 " + (up ? "1" : "15") + ", auto";
  }
  const cursors = { up: arrowCursor(true), down: arrowCursor(false), hand: "pointer", "": "default" };
  function cursorStyle(name) { return cursors[name] || "default"; }

  // --- keys, as in the window ---
  window.addEventListener("keydown", (event) => {
    if (event.repeat || event.ctrlKey || event.metaKey || event.altKey) return;
    const key = event.key.toLowerCase();
    if (key === "p") send("pause");
    if (key === "m") vario.toggle();
  });

  // --- the audio variometer ---
  // The same tone as the panel's sound, with the settings the panel sends: beeps in climb rising in pitch and
  // rate, a steady tone in sink falling in pitch (or silence in the climb-only mode), silence in the dead band (a
  // buzz in the zero-lift mode) and while the instrument is off; in speed-to-fly indication, with the
  // speed-command sound on, the speed command instead: beeps to pull up, a low tone to push.
  const vario = (() => {
    const lookaheadS = 0.12;   // beeps are laid out on the audio clock this far ahead
    const tickMs = 40;
    let tone = null;
    let audio = null;
    let wanted = false;        // the user turned the sound on
    let shape = { sounding: false };
    let beeping = false;
    let nextBeepS = 0;
    let filtered = null;       // the sound's own filter on the value: { value, speedCommand, atMs }

    const finite = (value) => value !== null && value !== undefined && Number.isFinite(value);
    const inside = (band, value) => band && value > band[0] && value < band[1];

    function shapeFor(value, speedCommand) {
      if (!tone || !finite(value)) return { sounding: false };
      const mode = speedCommand ? "climb-sink" : tone.mode;
      if (inside(speedCommand ? tone.speed_command_dead_band : tone.dead_band, value)) {
        if (mode !== "buzz") return { sounding: false };
        return { sounding: true, pitch: tone.zero_climb_hz, period: tone.buzz_period_s, duty: tone.buzz_duty };
      }
      const deflection = Math.max(-1, Math.min(1, value / tone.full_scale_mps));
      if (deflection >= 0) {
        return { sounding: true, pitch: tone.zero_climb_hz + (tone.full_climb_hz - tone.zero_climb_hz) * deflection,
                 period: tone.zero_climb_period_s + (tone.full_climb_period_s - tone.zero_climb_period_s) * deflection,
                 duty: tone.zero_duty + (tone.full_climb_duty - tone.zero_duty) * deflection };
      }
      if (mode === "climb") return { sounding: false };
      return { sounding: true, pitch: tone.zero_climb_hz + (tone.zero_climb_hz - tone.full_sink_hz) * deflection,
               period: null };
    }

    // The value the sound follows at a frame, through the filter when the settings ask for one.
    // No header: the connection is gone, and the sound with it.
    function shapeOfFrame(header) {
      if (!tone || !header) return { sounding: false };
      const speedCommand = tone.speed_command && finite(header.speed_command_mps);
      const value = speedCommand ? header.speed_command_mps : header.climb_mps;
      if (!finite(value)) {
        filtered = null;
        return { sounding: false };
      }
      const nowMs = performance.now();
      if (!tone.filter_s || !filtered || filtered.speedCommand !== speedCommand) {
        filtered = { value, speedCommand, atMs: nowMs };
      } else {
        filtered.value += (value - filtered.value) * (1 - Math.exp(-(nowMs - filtered.atMs) / 1000 / tone.filter_s));
        filtered.atMs = nowMs;
      }
      return shapeFor(filtered.value, speedCommand);
    }

    function start() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      const ctx = new Context();
      const oscillator = ctx.createOscillator();
      oscillator.type = "sine";
      oscillator.frequency.value = tone ? tone.zero_climb_hz : 500;
      const envelope = ctx.createGain();
      envelope.gain.value = 0;
      const level = ctx.createGain();
      level.gain.value = tone ? tone.volume : 0.5;
      oscillator.connect(envelope).connect(level).connect(ctx.destination);
      oscillator.start();
      audio = { ctx, oscillator, envelope, level };
      setInterval(schedule, tickMs);
    }

    function rampTo(value, at) {
      const gain = audio.envelope.gain;
      gain.cancelScheduledValues(at);
      gain.setValueAtTime(gain.value, at);
      gain.linearRampToValueAtTime(value, at + tone.edge_ramp_s);
    }

    function schedule() {
      if (!audio || !tone) return;
      const now = audio.ctx.currentTime;
      const sounding = wanted && shape.sounding;
      if (!sounding || shape.period === null) {
        if (beeping) nextBeepS = 0;
        beeping = false;
        return;
      }
      if (!beeping) {
        // A climb after sink or silence starts with a beep, at once.
        beeping = true;
        audio.envelope.gain.cancelScheduledValues(now);
        nextBeepS = now;
      }
      const gain = audio.envelope.gain;
      while (nextBeepS < now + lookaheadS) {
        const at = Math.max(nextBeepS, now);
        const on = shape.period * shape.duty;
        gain.setValueAtTime(0, at);
        gain.linearRampToValueAtTime(1, at + tone.edge_ramp_s);
        gain.setValueAtTime(1, at + on - tone.edge_ramp_s);
        gain.linearRampToValueAtTime(0, at + on);
        nextBeepS = at + shape.period;
      }
    }

    function apply(previous) {
      if (!audio || !tone) return;
      const now = audio.ctx.currentTime;
      const sounding = wanted && shape.sounding;
      const wasSounding = previous.sounding;
      if (sounding) {
        const frequency = audio.oscillator.frequency;
        if (!wasSounding) {
          frequency.cancelScheduledValues(now);
          frequency.setValueAtTime(shape.pitch, now);   // from silence: no glide to hear
        } else {
          frequency.setTargetAtTime(shape.pitch, now, tone.pitch_glide_s);
        }
      }
      if (!sounding) {
        if (wasSounding || beeping) rampTo(0, now);
        beeping = false;
      } else if (shape.period === null) {
        if (beeping || !wasSounding || previous.period !== null) rampTo(1, now);
        beeping = false;
      }
      schedule();
    }

    return {
      configure(settings) {
        tone = settings;
        if (audio) audio.level.gain.value = tone.volume;
      },
      follow(header) {
        const previous = wanted ? shape : { sounding: false };
        shape = shapeOfFrame(header);
        apply(previous);
      },
      // Browsers start sound only after a gesture of the user's.
      wake() {
        if (audio && audio.ctx.state === "suspended") audio.ctx.resume();
      },
      toggle() {
        const previous = wanted ? shape : { sounding: false };
        wanted = !wanted;
        if (wanted && !audio) start();
        if (audio) audio.ctx.resume();
        soundButton.textContent = wanted ? "Sound on" : "Sound off";
        soundButton.setAttribute("aria-pressed", String(wanted));
        apply(wanted ? { sounding: false } : previous);
      },
    };
  })();
  soundButton.addEventListener("click", () => vario.toggle());

  connect();
})();
