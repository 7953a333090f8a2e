// The page side of the web host (common/host/web_host.cpp), as an Emscripten JS library.
// Its state lives in Module.glimmer, where the page and the browser tests can read it:
//   framesShown   frames put on the canvas so far; firstFrameAt, the page time of the first
//   stopAt        the frame hold, the browser tests' seam: the frame whose number this is
//                 stays on the canvas, the program goes no further (0: never)
//   tone          {context, oscillator, gain} once the first key or click has allowed sound
mergeInto(LibraryManager.library, {
  $glimmerState__postset: 'Module.glimmer = glimmerState;',
  $glimmerState: {
    framesShown: 0,
    firstFrameAt: 0,
    stopAt: 0,
    toneHz: 0,
    tone: null,
    wake: null,
    ended: false,
    // Continues a wait in a task of its own. Timer callbacks that set timers again are
    // clamped to 4 ms by browsers; a message starts a fresh task, so a wait's next timer is
    // not, and a short pause can be waited out message by message.
    resumeQueue: [],
    channel: null,
    resume: function(fn) {
      const g = glimmerState;
      if (!g.channel) {
        g.channel = new MessageChannel();
        g.channel.port1.onmessage = function() {
          const fns = g.resumeQueue;
          g.resumeQueue = [];
          for (const f of fns) f();
        };
      }
      g.resumeQueue.push(fn);
      g.channel.port2.postMessage(0);
    },
    // How late a timer fires, as last seen: the timer is set that much early and the rest is
    // waited out message by message.
    timerSlack: 1.0,

    // The screen pixel under a point of the page.
    screenPoint: function(clientX, clientY) {
      const rect = glimmerState.canvas.getBoundingClientRect();
      return [rect.width > 0 ? Math.floor((clientX - rect.left) * 640 / rect.width) : 0,
              rect.height > 0 ? Math.floor((clientY - rect.top) * 480 / rect.height) : 0];
    },

    // Touches on the canvas are the pointer, as the mouse is: the first finger down presses
    // the left button where it touches, moves the pointer as it moves and releases the button
    // where it leaves. The page neither scrolls nor zooms under them, and makes no mouse
    // events of them. The lift of a finger is the gesture that allows sound.
    lastTouchEnd: -Infinity,
    takeTouches: function(canvas, startSound) {
      const g = glimmerState;
      let finger = null;
      const tell = function(kind, t) {
        const [x, y] = g.screenPoint(t.clientX, t.clientY);
        Module['_glimmer_pointer'](kind, x, y);
      };
      canvas.addEventListener('touchstart', function(e) {
        e.preventDefault();
        if (finger !== null || e.changedTouches.length === 0) return;
        finger = e.changedTouches[0].identifier;
        tell(1, e.changedTouches[0]);
      }, {passive: false});
      canvas.addEventListener('touchmove', function(e) {
        e.preventDefault();
        for (const t of e.changedTouches) if (t.identifier === finger) tell(0, t);
      }, {passive: false});
      const lift = function(e) {
        e.preventDefault();
        for (const t of e.changedTouches) {
          if (t.identifier !== finger) continue;
          tell(2, t);
          finger = null;
        }
        if (e.type !== 'touchend') return;
        g.lastTouchEnd = performance.now();
        startSound();
        if (g.textWanted) g.raiseKeyboard();
      };
      canvas.addEventListener('touchend', lift, {passive: false});
      canvas.addEventListener('touchcancel', lift, {passive: false});
    },

    // Typing without a keyboard. While the program waits for typed text, a device with a touch
    // screen shows the page's keyboard button and its field; the button, or a tap on the
    // canvas, focuses the field, which raises the device's own keyboard. What the field gets
    // reaches the program as typed keys, read from the field's text as it changes (keyboards on
    // a touch screen may send key events that name no key): characters added are typed,
    // characters taken away are backspaced; Enter is Enter, and Backspace in an empty field a
    // Backspace. When the program no longer waits, the field is emptied and given up.
    textWanted: false,
    raiseKeyboard: function() {},
    offerTyping: function(canvas) {
      const g = glimmerState;
      const bar = document.getElementById('typing');
      const field = document.getElementById('typed');
      const button = document.getElementById('keyboard');
      if (!bar || !field || !button) return;
      const touchScreen = navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;
      const type = function(c) { Module['_glimmer_typed'](c); };
      let sent = '';  // the field's text as the program has it
      const empty = function() { field.value = ''; sent = ''; };
      g.raiseKeyboard = function() {
        bar.hidden = false;
        field.focus({preventScroll: true});
      };
      button.addEventListener('click', function() { g.raiseKeyboard(); });
      field.addEventListener('input', function() {
        const now = field.value.replace(/[^\x20-\x7e]/g, '');
        let same = 0;
        while (same < sent.length && same < now.length && sent[same] === now[same]) ++same;
        for (let i = same; i < sent.length; ++i) type(8);
        for (let i = same; i < now.length; ++i) type(now.charCodeAt(i));
        sent = now;
      });
      // (Before the page's own key capture, which lets the field's keys reach no listener.)
      window.addEventListener('keydown', function(e) {
        if (e.target !== field) return;
        if (e.key === 'Enter') {
          e.preventDefault();
          type(13);
          empty();
        } else if (e.key === 'Backspace' && field.value === '') {
          e.preventDefault();
          type(8);
        }
      }, true);
      let ending = 0;
      g.textWantedChanged = function() {
        clearTimeout(ending);
        if (g.textWanted) {
          if (touchScreen) bar.hidden = false;
          // The tap that asked for the text (on a name field, say) raises the keyboard too.
          if (performance.now() - g.lastTouchEnd < 1000) g.raiseKeyboard();
          return;
        }
        // The program takes one key at a time: only a wait that stays over ends the typing.
        ending = setTimeout(function() {
          empty();
          if (document.activeElement === field) canvas.focus();
          bar.hidden = true;
        }, 300);
      };
    },
  },

  glimmer_open__deps: ['$glimmerState'],
  glimmer_open: function() {
    const g = glimmerState;
    const canvas = document.getElementById('screen');
    canvas.width = 640;
    canvas.height = 480;
    g.canvas = canvas;
    g.context = canvas.getContext('2d', {alpha: false});
    const stage = document.getElementById('stage') || canvas.parentElement;
    // The scale, counted in the screen's own pixels (where a page pixel is 1.25 or 1.5 of them,
    // a whole number of page pixels would draw some of the picture's pixels wider than
    // others): the largest whole one that fits the page (or the screen, in full screen) when
    // that is twice or more; else, as on a phone's narrow side, the largest that fits, its
    // pixels sharp while each has at least one of the screen's, smoothed only below that.
    const fit = function() {
      const ratio = window.devicePixelRatio || 1;
      const room = Math.min(stage.clientWidth * ratio / 640, stage.clientHeight * ratio / 480);
      const scale = room >= 2 ? Math.floor(room) : Math.max(room, 0.1);
      canvas.style.width = (640 * scale / ratio) + 'px';
      canvas.style.height = (480 * scale / ratio) + 'px';
      canvas.classList.toggle('smooth', scale < 1);
    };
    const toggleFullScreen = function() {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (stage.requestFullscreen) {
        stage.requestFullscreen().catch(function() {});
      }
    };
    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);
    fit();
    const button = document.getElementById('fullscreen');
    if (button) button.addEventListener('click', function() { toggleFullScreen(); canvas.focus(); });
    g.offerTyping(canvas);
    // Keys typed into the page's own lists, fields, buttons and questions are theirs, not the
    // program's; this listener comes before the program's, which it then does not reach.
    window.addEventListener('keydown', function(e) {
      const target = e.target;
      if (target instanceof Element &&
          (target.matches('select, input, textarea, button') || target.closest('dialog'))) {
        e.stopImmediatePropagation();
      }
    }, true);
    window.addEventListener('keydown', function(e) {
      if (e.key === 'F11' || (e.altKey && e.key === 'Enter')) {
        e.preventDefault();
        if (!e.repeat) toggleFullScreen();
      }
    });
    // Browsers allow sound only after a gesture: the first key or click starts it.
    const startSound = function() {
      if (g.tone || g.ended) return;
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      const context = new AudioContext();
      const oscillator = context.createOscillator();
      const gain = context.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = g.toneHz > 0 ? g.toneHz : 440;
      gain.gain.value = g.toneHz > 0 ? 0.18 : 0;
      oscillator.connect(gain);
      gain.connect(context.destination);
      oscillator.start();
      context.resume();
      g.tone = {context: context, oscillator: oscillator, gain: gain};
    };
    window.addEventListener('keydown', startSound, true);
    window.addEventListener('mousedown', startSound, true);
    g.takeTouches(canvas, startSound);
    canvas.tabIndex = 0;
    canvas.focus();
    // The program takes the press (no default action, so no focus either): a press on the
    // canvas gives it the keys again after the page's own controls had them.
    canvas.addEventListener('mousedown', function() { canvas.focus(); });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
  },

  glimmer_present__deps: ['$glimmerState'],
  glimmer_present: function(rgba) {
    const g = glimmerState;
    // The image is a view of the program's memory, made again only when that memory grows.
    if (!g.image || g.imageBuffer !== HEAPU8.buffer || g.imageAt !== rgba) {
      g.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
      g.imageBuffer = HEAPU8.buffer;
      g.imageAt = rgba;
    }
    g.context.putImageData(g.image, 0, 0);
    g.framesShown++;
    if (g.framesShown === 1) g.firstFrameAt = performance.now();
    // The frame hold, the browser tests' seam: 1 keeps this frame (web_host.cpp, HoldFrame).
    return g.stopAt > 0 && g.framesShown >= g.stopAt ? 1 : 0;
  },

  glimmer_now: function() { return performance.now(); },

  glimmer_wait__deps: ['$glimmerState'],
  glimmer_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      const g = glimmerState;
      const deadline = performance.now() + ms;
      let done = false;
      let timer = 0;
      const finish = function(woken) {
        if (done) return;
        done = true;
        g.wake = null;
        if (timer) clearTimeout(timer);
        wakeUp(woken);
      };
      g.wake = function() { g.resume(function() { finish(1); }); };
      const step = function() {
        if (done || ms < 0) return;
        const left = deadline - performance.now();
        if (left <= 0) {
          finish(0);
        } else if (left > g.timerSlack) {
          const asked = left - g.timerSlack;
          const setAt = performance.now();
          timer = setTimeout(function() {
            timer = 0;
            const late = performance.now() - setAt - asked;
            g.timerSlack = Math.min(4, Math.max(0.25, 0.9 * g.timerSlack + 0.1 * (late + 0.25)));
            g.resume(step);
          }, asked);
        } else {
          g.resume(step);
        }
      };
      step();
    });
  },

  glimmer_wake__deps: ['$glimmerState'],
  glimmer_wake: function() {
    if (glimmerState.wake) glimmerState.wake();
  },

  glimmer_canvas_point__deps: ['$glimmerState'],
  glimmer_canvas_point: function(clientX, clientY, x, y) {
    const [px, py] = glimmerState.screenPoint(clientX, clientY);
    HEAP32[x >> 2] = px;
    HEAP32[y >> 2] = py;
  },

  glimmer_text_wanted__deps: ['$glimmerState'],
  glimmer_text_wanted: function(wanted) {
    const g = glimmerState;
    g.textWanted = wanted !== 0;
    if (g.textWantedChanged) g.textWantedChanged();
  },

  glimmer_show_pointer__deps: ['$glimmerState'],
  glimmer_show_pointer: function(visible) {
    glimmerState.canvas.style.cursor = visible ? 'default' : 'none';
  },

  glimmer_tone__deps: ['$glimmerState'],
  glimmer_tone: function(hz) {
    const g = glimmerState;
    g.toneHz = hz;
    if (!g.tone) return;
    const now = g.tone.context.currentTime;
    if (hz > 0) {
      if (g.tone.context.state === 'suspended') g.tone.context.resume();
      g.tone.oscillator.frequency.setValueAtTime(hz, now);
      g.tone.gain.gain.setValueAtTime(0.18, now);
    } else {
      g.tone.gain.gain.setValueAtTime(0, now);
    }
  },

  // Rests the audio graph (suspends it) while silent, or makes it ready again.
  glimmer_rest_speaker__deps: ['$glimmerState'],
  glimmer_rest_speaker: function(rest) {
    const g = glimmerState;
    if (!g.tone) return;
    if (rest && g.toneHz <= 0) {
      g.tone.context.suspend();
    } else {
      g.tone.context.resume();
    }
  },

  glimmer_close__deps: ['$glimmerState'],
  glimmer_close: function() {
    const g = glimmerState;
    g.ended = true;
    if (g.tone) g.tone.context.close();
    g.tone = null;
    const notice = document.getElementById('ended');
    if (notice) notice.hidden = false;
  },

  glimmer_set_icon: function(rgba, width, height) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    let link = document.querySelector('link[rel="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.type = 'image/png';
    link.href = canvas.toDataURL('image/png');
  },

  glimmer_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  // A flush (fsync) of a file or folder waits until the storage under it has the change, and
  // fails with the storage's reason: a full storage as a full disk, anything else as a disk
  // error. (Emscripten's own flush waits too, but reports every failure as success.)
  fd_sync__deps: ['$FS'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    const stream = FS.getStream(fd);
    if (!stream) return {{{ cDefine('EBADF') }}};
    const mount = stream.node.mount;
    if (!mount.type.syncfs) return 0;
    return Asyncify.handleSleep(function(wakeUp) {
      mount.type.syncfs(mount, false, function(error) {
        if (!error) {
          wakeUp(0);
        } else {
          wakeUp(error.name === 'QuotaExceededError' ? {{{ cDefine('ENOSPC') }}} : {{{ cDefine('EIO') }}});
        }
      });
    });
  },

  glimmer_page_parameter: function(name, fallback) {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null || value === '' || isNaN(Number(value))) return fallback;
    return Number(value);
  },
});
