// The phone around the game in a browser: sound, fullscreen and the portrait lock after the
// player's first touch, vibration, and the screen wake lock while a level is played.
(function () {
  // Browsers let a page start sound, go fullscreen or lock the orientation only while handling
  // a user activation: the end of a touch, a click or a key, never the start of a touch (which
  // is all SDL's own resume listens for, once). So these run on every such event until the
  // audio context runs; a refusal is quietly accepted and the game plays on.
  const gestures = ['touchend', 'pointerup', 'click', 'keydown'];
  let askedForScreen = false;

  function audioContext() {
    const sdl = Module['SDL2'];
    return sdl && sdl.audioContext;
  }

  function ignore() {}

  function takeScreen() {
    if (askedForScreen)
      return;
    askedForScreen = true;
    const root = document.documentElement;
    const lockPortrait = () => {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock('portrait').catch(ignore);
    };
    try {
      if (root.requestFullscreen && !document.fullscreenElement)
        root.requestFullscreen({ navigationUI: 'hide' }).then(lockPortrait, ignore);
      else
        lockPortrait();
    } catch (e) {
      // an old browser that throws instead of rejecting
    }
  }

  function onGesture() {
    takeScreen();
    const context = audioContext();
    if (context && context.state !== 'running')
      context.resume().catch(ignore);
    if (askedForScreen && context && context.state === 'running')
      for (const name of gestures)
        window.removeEventListener(name, onGesture, true);
  }

  for (const name of gestures)
    window.addEventListener(name, onGesture, true);

  // The wake lock the game wants (keepScreenOn) and the one it holds. A hidden tab loses its
  // lock (the browser drops it, and so does this); showing the tab again takes a new one if
  // the game still wants it.
  let wanted = false;
  let lock = null;      // the held WakeLockSentinel
  let pending = false;  // a request is on its way

  function release() {
    if (lock) {
      const held = lock;
      lock = null;
      held.release().catch(ignore);
    }
  }

  function update() {
    if (!wanted || document.visibilityState !== 'visible') {
      release();
      return;
    }
    if (lock || pending || !navigator.wakeLock)
      return;
    pending = true;
    navigator.wakeLock.request('screen').then((sentinel) => {
      pending = false;
      lock = sentinel;
      sentinel.addEventListener('release', () => {
        if (lock === sentinel)
          lock = null;
      });
      update();  // the wish may have changed while the request was out
    }, () => {
      pending = false;  // refused (no permission, low battery): the game plays on
    });
  }

  document.addEventListener('visibilitychange', update);

  Module['quietfoxDevice'] = {
    vibrate: function (milliseconds) {
      if (navigator.vibrate)
        navigator.vibrate(milliseconds);
    },
    keepScreenOn: function (on) {
      if (on === wanted)
        return;
      wanted = on;
      update();
    },
  };
})();
