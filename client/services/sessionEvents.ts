// The seam between the API client, which owns the tokens in memory, and the
// parts of the app that react to what happens to them (the persisted session
// store, the session-expired notice, the router). Keeping it here avoids an
// import cycle between apiClient and the stores that themselves call apiClient.

export interface RenewedTokens {
  accessToken: string;
  /** As the server sent it; the session store decides whether to persist it. */
  refreshToken: string | null;
  expiresAt: string | null;
}

export interface SessionListener {
  /** New tokens after a successful renewal. */
  onTokensRenewed?: (tokens: RenewedTokens) => void;
  /** The server refused the renewal: the session is over and must be cleared. */
  onSessionExpired?: () => void;
}

const listeners = new Set<SessionListener>();

export function subscribeToSession(listener: SessionListener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

// A failing listener must not stop the others nor the API client's own work.
function each(run: (listener: SessionListener) => void): void {
  for (const listener of [...listeners]) {
    try {
      run(listener);
    } catch (error) {
      console.error('[Session] listener failed', error);
    }
  }
}

export function emitTokensRenewed(tokens: RenewedTokens): void {
  each((listener) => listener.onTokensRenewed?.(tokens));
}

export function emitSessionExpired(): void {
  each((listener) => listener.onSessionExpired?.());
}

export type RestartHandler = (path: string) => void;

// A full navigation rebuilds every screen and query from scratch, which is
// what ending a session needs.
const fullNavigation: RestartHandler = (path) => {
  window.location.assign(path);
};

let restart: RestartHandler = fullNavigation;

/** Replaces how the client restarts at a path; null restores full navigation. */
export function setRestartHandler(handler: RestartHandler | null): void {
  restart = handler ?? fullNavigation;
}

export function restartClientAt(path: string): void {
  restart(path);
}
