// The site kept for use offline. Where the browser allows a service worker (a secure context:
// https, or this machine's own address 127.0.0.1) the site's worker (sw.js, beside this file)
// keeps every file of the site. A program's page loads its program (the script named by
// data-program) once it knows which version of the site it runs: when a newer version has
// been fetched and waits, the page lets it take over and loads again, so that the program's
// files all come from that version.
'use strict';

(function() {
  const script = document.currentScript;
  const root = new URL('.', script.src).href;
  const program = script.dataset.program;
  let started = false;
  const run = function() {
    if (started || !program) return;
    started = true;
    const element = document.createElement('script');
    element.src = program;
    document.body.appendChild(element);
  };
  if (!window.isSecureContext || !('serviceWorker' in navigator)) {
    run();
    return;
  }
  const workers = navigator.serviceWorker;
  workers.getRegistration(root).then(function(registration) {
    if (registration && registration.waiting && workers.controller) {
      workers.addEventListener('controllerchange', function() { if (!started) location.reload(); });
      registration.waiting.postMessage('take over');
      setTimeout(run, 3000);  // a version that does not take over leaves this one running
      return;
    }
    run();
    workers.register(root + 'sw.js', {scope: root}).catch(function() {});
  }, run);
})();
