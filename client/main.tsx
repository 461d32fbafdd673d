// Start-up order: texts, the query cache and the persisted stores are set up
// as modules first; App then waits for fonts and hydration before drawing.
import '@/lib/i18n';
import '@/lib/queryClient';
import '@/stores/languageStore';
import '@/stores/onboardingStore';
import '@/styles/global.css';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from '@/components/root/App';
import { setStartupWarningReporter } from '@/components/root/startup';
import { restartAtPath } from '@/router/restartAtPath';
import { setRestartHandler } from '@/services/sessionEvents';

// The crash reporter comes up after the modules above. It loads beside the
// first screen rather than in front of it (it is a large module); a font
// failure reported meanwhile waits for it.
const crashReporter = import('@/services/crashReporter').then((module) => {
  module.initCrashReporter();
  return module;
});
setStartupWarningReporter((message, detail) => {
  void crashReporter.then((module) => module.reportStartupWarning(message, detail));
});
// Session expiry restarts through the router's rule, which also accepts file-style paths.
setRestartHandler(restartAtPath);

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
void import('@/services/desktop/firstDraw').then((module) => module.reportFirstDraw());
