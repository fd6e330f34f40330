// The page around the game: the loading screen and its bar, the messages for a browser that cannot
// run the game, the keyboard and screen-reader buttons over the game's own, what is read out to a
// screen reader, the phone's manners (screen kept awake in a race, full screen, lasting storage)
// and the note that a new version is ready. No code runs inline in index.html, so the server's
// Content-Security-Policy can forbid inline scripts.
(function () {
  'use strict';
  var overlay = document.getElementById('overlay');
  var fill = document.getElementById('fill');
  var bar = document.getElementById('bar');
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var announcer = document.getElementById('announce');
  var params = new URLSearchParams(location.search);
  var NO_WEBGL2 = 'This browser cannot draw the game: WebGL 2 is missing or switched off. ' +
    'Try a current Chrome, Safari, Firefox or Edge, or turn on hardware acceleration.';

  function hideOverlay() {
    overlay.classList.add('gone');
    overlay.setAttribute('aria-hidden', 'true'); // gone for screen readers too, not only the eye
  }
  function showOverlay() {
    overlay.classList.remove('gone');
    overlay.removeAttribute('aria-hidden');
  }
  function fail(text) {
    showOverlay();
    overlay.classList.add('failed');
    status.textContent = text;
  }

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run the game: it has no WebAssembly. Try a current Chrome, Safari, Firefox or Edge.');
    return;
  }
  // Making a WebGL2 context to see whether one can be made starts the browser's graphics process,
  // half a second in a fresh browser. Here only the interface is looked for; the game makes the real
  // context in its start-up, and says so (onNoGraphics) when the browser gives none.
  if (typeof WebGL2RenderingContext === 'undefined') {
    fail(NO_WEBGL2);
    return;
  }

  // The build writes the files' sizes into the page (web/finish-build.mjs): `bytes` as the browser
  // reads them (after any compression is undone), `sent` as brotli copies, for the bar's shares.
  var sizes = {};
  try {
    sizes = JSON.parse(document.querySelector('meta[name="switchback-sizes"]').content);
  } catch (e) {}
  function sizeOf(name, key, fallback) {
    return sizes[name] && sizes[name][key] > 0 ? sizes[name][key] : fallback;
  }

  // The bar: the two downloads by their compressed shares, then the start-up's steps (a tenth).
  var shares = {
    code: sizeOf('switchback.wasm', 'sent', 2),
    data: sizeOf('switchback.data', 'sent', 1),
  };
  var done = { code: 0, data: 0, boot: 0 };
  var stepText = '';
  function showProgress() {
    var download = (done.code * shares.code + done.data * shares.data) / (shares.code + shares.data);
    var percent = Math.min(100, Math.round(90 * download + 10 * done.boot));
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
    status.textContent = download < 1 ? 'Loading… ' + percent + '%' : (stepText || 'Starting…');
  }

  // A response whose body counts its bytes into done[key] as they arrive. The length the build
  // wrote is the decoded one, which is what the reader sees whether or not the server compressed.
  function counted(response, name, key) {
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    var encoded = (response.headers.get('Content-Encoding') || 'identity') !== 'identity';
    var total = sizeOf(name, 'bytes', encoded ? 0 : Number(response.headers.get('Content-Length')) || 0);
    if (!response.body || !total || typeof ReadableStream === 'undefined') return response;
    var reader = response.body.getReader(), got = 0;
    var body = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (step) {
          if (step.done) {
            controller.close();
            return;
          }
          got += step.value.length;
          done[key] = Math.min(1, got / total);
          showProgress();
          controller.enqueue(step.value);
        });
      },
      cancel: function (why) { return reader.cancel(why); },
    });
    return new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
  }
  function downloadFailed(error) {
    fail('The game could not be downloaded (' + error.message + '). Check the connection and reload.');
    throw error;
  }

  // Both files are asked for at once (the page's preload links have them on the way already); the
  // code is compiled while it arrives.
  var code = fetch('switchback.wasm', { credentials: 'same-origin' })
    .then(function (response) { return counted(response, 'switchback.wasm', 'code'); });
  var data = fetch('switchback.data', { credentials: 'same-origin' })
    .then(function (response) { return counted(response, 'switchback.data', 'data').arrayBuffer(); })
    .then(function (bytes) { done.data = 1; showProgress(); return bytes; });
  code.catch(downloadFailed);
  data.catch(downloadFailed);

  function instantiate(imports) {
    return code.then(function (response) {
      if (WebAssembly.instantiateStreaming)
        return WebAssembly.instantiateStreaming(response.clone(), imports).catch(function () {
          // A server that sends the code with another type: compiled once it is all here.
          return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
        });
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    });
  }

  var gameRunning = false; // ready, and not stopped by an error
  window.Module = {
    canvas: canvas,
    setStatus: function () {},
    // The data is already here when the loader asks for it (the loader is started once it is).
    getPreloadedPackage: function () { return preloadedData; },
    instantiateWasm: function (imports, receiveInstance) {
      instantiate(imports)
        .then(function (result) {
          done.code = 1;
          showProgress();
          receiveInstance(result.instance, result.module);
        })
        .catch(function (error) {
          fail('The game could not be started (' + error.message + '). Check the connection and reload.');
        });
      return {}; // the exports arrive through receiveInstance
    },
    onBootStep: function (fraction, next) {
      done.boot = fraction;
      stepText = next;
      showProgress();
    },
    onGameReady: function () {
      gameRunning = true;
      fill.style.width = '100%';
      hideOverlay();
      setReducedMotion();
      controls.start();
      canvas.focus();
    },
    onNoGraphics: function () { fail(NO_WEBGL2); },
    onGameError: function (text) {
      gameRunning = false;
      fail('The game stopped: ' + text);
    },
    onAbort: function (what) {
      gameRunning = false;
      fail('The game stopped: ' + what + '. Reload the page to try again.');
    },
    onReport: function (line) {
      var event = JSON.parse(line);
      if (window.switchbackReport) window.switchbackReport.push(event);
      heard(event);
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };
  // The game's event report, one JSON object per event, for tests and tools.
  if (params.has('report')) window.switchbackReport = [];

  var preloadedData = null;
  data.then(function (bytes) {
    preloadedData = bytes;
    var script = document.createElement('script');
    script.src = 'switchback.js';
    script.onerror = function () { fail('The game could not be downloaded. Check the connection and reload.'); };
    document.body.appendChild(script);
  }, function () {});

  // A phone may take the graphics context away. The game pauses until the browser gives it back
  // and rebuilds what it had on the GPU (the web backend); the page only covers the blank canvas,
  // and asks for a reload only when the context stays away.
  var lostTimer = 0;
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault(); // without this the browser never gives the context back
    if (!gameRunning) return; // the loading screen or an error is up anyway
    showOverlay();
    overlay.classList.add('waiting');
    status.textContent = 'Paused: waiting for the graphics device…';
    lostTimer = setTimeout(function () {
      fail('The graphics device was lost. Reload the page to go on; your progress is saved.');
    }, 10000);
  });
  canvas.addEventListener('webglcontextrestored', function () {
    clearTimeout(lostTimer);
    if (!gameRunning) return;
    overlay.classList.remove('waiting', 'failed');
    hideOverlay();
  });

  // Less motion, when the player's system asks for it: the game leaves out confetti, shakes, pulses.
  var reducedMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  function setReducedMotion() {
    if (gameRunning && reducedMotion)
      Module.ccall('switchback_set_reduced_motion', null, ['number'], [reducedMotion.matches ? 1 : 0]);
  }
  if (reducedMotion && reducedMotion.addEventListener) reducedMotion.addEventListener('change', setReducedMotion);

  // Real buttons over the game's own, for the keyboard (Tab to reach, Enter or Space to press) and
  // for screen readers. Each is shown while its game button is on screen and presses it through the
  // game's pointer input (switchback_tap), as a finger would.
  var controls = (function () {
    var BUTTONS = [
      ['StartButton', 'Start the race'],
      ['ContinueButton', 'Continue'],
      ['NextButton', 'Next level'],
      ['RetryButton', 'Retry'],
      ['SpeedUpgrade', 'Buy the speed upgrade'],
      ['RewardUpgrade', 'Buy the reward upgrade'],
      ['FormButton1', 'Form 1'],
      ['FormButton2', 'Form 2'],
      ['FormButton3', 'Form 3'],
      ['FormButton4', 'Form 4'],
      ['FormButton5', 'Form 5'],
      ['SoundSwitch', 'Sound on or off'],
      ['VibroSwitch', 'Vibration on or off'],
    ];
    var box = document.getElementById('controls');
    var buttons = BUTTONS.map(function (entry) {
      var button = document.createElement('button');
      button.type = 'button';
      button.id = 'key-' + entry[0];
      button.textContent = entry[1];
      button.hidden = true;
      button.addEventListener('click', function () {
        Module.ccall('switchback_tap', 'number', ['string'], [entry[0]]);
      });
      box.appendChild(button);
      return { name: entry[0], element: button };
    });
    // Enter and Space on one of these buttons press it; the game's own keyboard handling (which
    // listens on the whole window) is kept from taking the same key as a second press, and from
    // Tab, which it would keep from moving the focus. (This listener comes before the game's.)
    ['keydown', 'keyup'].forEach(function (type) {
      window.addEventListener(type, function (e) {
        var onButton = e.target && e.target.parentNode === box;
        if (e.key === 'Tab' || (onButton && (e.key === 'Enter' || e.key === ' ')))
          e.stopImmediatePropagation();
      }, true);
    });
    var at = 0;
    function place() {
      var rect = canvas.getBoundingClientRect();
      var hadFocus = document.activeElement && document.activeElement.parentNode === box;
      var firstShown = null;
      buttons.forEach(function (b) {
        var where = locate(b.name);
        var shown = !!where && where.x >= 0 && where.y >= 0 && where.x < rect.width && where.y < rect.height;
        if (shown) {
          b.element.style.left = (rect.left + where.x) + 'px';
          b.element.style.top = (rect.top + where.y) + 'px';
          if (!firstShown) firstShown = b.element;
        }
        if (b.element.hidden === shown) b.element.hidden = !shown;
      });
      manners.showSetting(!buttons[0].element.hidden);
      // The focused button went with its screen: the keyboard goes on from the next screen's first.
      if (hadFocus && document.activeElement.hidden && firstShown) firstShown.focus();
      else if (hadFocus && document.activeElement === document.body && firstShown) firstShown.focus();
    }
    function locate(name) {
      if (!at) at = Module._malloc(8);
      if (!Module.ccall('switchback_locate', 'number', ['string', 'number'], [name, at])) return null;
      return { x: Module.getValue(at, 'float'), y: Module.getValue(at + 4, 'float') };
    }
    return {
      start: function () {
        place();
        setInterval(function () { if (!document.hidden) place(); }, 250);
      },
    };
  })();

  // What a screen reader is told: the level at the start of a race, the place and the result at
  // the finish.
  function say(text) {
    // The same words twice in a row are read again only when the region changes in between.
    announcer.textContent = '';
    setTimeout(function () { announcer.textContent = text; }, 50);
  }
  function ordinal(n) {
    var tens = n % 100, ones = n % 10;
    if (tens < 11 || tens > 13) {
      if (ones === 1) return n + 'st';
      if (ones === 2) return n + 'nd';
      if (ones === 3) return n + 'rd';
    }
    return n + 'th';
  }
  var level = 0, won = null;
  function heard(event) {
    if (event.event === 'state_entered' && event.state === 'GamePlayState') {
      level = (event.level | 0) + 1;
      won = null;
      say('Level ' + level + '. The race is on.');
      manners.raceStarted();
    } else if (event.event === 'round_decided') {
      won = !!event.won;
      manners.raceEnded(won);
    } else if (event.event === 'race_result') {
      var place = ordinal(event.place) + ' of ' + event.racers;
      say((won === false ? 'Level ' + level + ' lost: you finished ' : 'Level ' + level + ' won! You finished ') +
          place + '.');
    }
  }

  // A phone app's manners: the screen stays on during a race; the first tap goes full screen and
  // holds the phone upright where the browser allows it (the "Full screen" setting turns that off);
  // lasting storage is asked for once a level is won, so the browser keeps the progress.
  var manners = (function () {
    var FULLSCREEN_KEY = 'sb_page_fullscreen';
    var PERSIST_KEY = 'sb_page_persist_asked';
    var lock = null, racing = false;
    function stored(key) {
      try { return localStorage.getItem(key); } catch (e) { return null; }
    }
    function store(key, value) {
      try { localStorage.setItem(key, value); } catch (e) {}
    }
    function keepAwake() {
      if (!racing || lock || document.hidden || !navigator.wakeLock) return;
      navigator.wakeLock.request('screen').then(function (sentinel) {
        lock = sentinel;
        lock.addEventListener('release', function () { lock = null; });
        if (!racing) release();
      }, function () {});
    }
    function release() {
      if (lock) lock.release().catch(function () {});
      lock = null;
    }
    // The browser lets a hidden page's lock go; it is taken again when the race is back in front.
    document.addEventListener('visibilitychange', keepAwake);

    var fullscreenWanted = stored(FULLSCREEN_KEY) !== 'off' && params.get('fullscreen') !== '0';
    var asked = false;
    function firstTap() {
      if (asked) return;
      asked = true;
      if (!fullscreenWanted || !canFullscreen || document.fullscreenElement) return;
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
      }).catch(function () {}); // not allowed here (a desktop, an iframe): the page as it is
    }
    // Activations the browser accepts for full screen: a finger lifted, a click, a key.
    ['pointerup', 'keydown'].forEach(function (type) {
      document.addEventListener(type, function (e) {
        if (e.target && e.target.id === 'fullscreen-setting') return;
        firstTap();
      }, { capture: true, passive: true });
    });

    var setting = document.getElementById('fullscreen-setting');
    var canFullscreen = !!document.documentElement.requestFullscreen &&
      !(window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches);
    function showSetting() {
      setting.setAttribute('aria-pressed', fullscreenWanted ? 'true' : 'false');
      setting.textContent = 'Full screen on first tap: ' + (fullscreenWanted ? 'on' : 'off');
    }
    setting.addEventListener('click', function () {
      fullscreenWanted = !fullscreenWanted;
      store(FULLSCREEN_KEY, fullscreenWanted ? 'on' : 'off');
      if (!fullscreenWanted && document.fullscreenElement) document.exitFullscreen().catch(function () {});
      showSetting();
    });
    showSetting();

    return {
      // The setting is offered on the tap-to-start screen, where the browser can go full screen.
      showSetting: function (onStartScreen) {
        var shown = onStartScreen && canFullscreen;
        if (setting.hidden === shown) setting.hidden = !shown;
      },
      raceStarted: function () {
        racing = true;
        keepAwake();
      },
      raceEnded: function (won) {
        racing = false;
        release();
        if (won && stored(PERSIST_KEY) !== 'yes' && navigator.storage && navigator.storage.persist) {
          store(PERSIST_KEY, 'yes');
          navigator.storage.persist().catch(function () {});
        }
      },
    };
  })();

  // Offline play and updates (sw.js). A page opened from the cache runs the cached build whole; a
  // newer build is fetched beside it, and the player is told it is ready.
  function offerUpdate(registration) {
    var banner = document.getElementById('update');
    banner.classList.add('shown');
    document.getElementById('update-later').onclick = function () { banner.classList.remove('shown'); };
    document.getElementById('update-now').onclick = function () {
      banner.classList.remove('shown');
      if (registration.waiting) registration.waiting.postMessage('take-over');
    };
  }
  if ('serviceWorker' in navigator && window.isSecureContext) {
    var hadWorker = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (hadWorker) location.reload(); // the new build took over: start it (progress is saved)
      hadWorker = true;
    });
    // Registered once the page has loaded, so its own downloads do not wait behind the worker's.
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').then(function (registration) {
        function watch(worker) {
          worker.addEventListener('statechange', function () {
            if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate(registration);
          });
        }
        if (registration.waiting && navigator.serviceWorker.controller) offerUpdate(registration);
        if (registration.installing) watch(registration.installing);
        registration.addEventListener('updatefound', function () { watch(registration.installing); });
        // A phone keeps a page open for days: look for a new build when the game comes back to the front.
        document.addEventListener('visibilitychange', function () {
          if (!document.hidden) registration.update().catch(function () {});
        });
      }, function (error) {
        console.info('Offline play is off: ' + error.message);
      });
    });
  }
})();
