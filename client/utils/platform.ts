// The desktop program injects its bridge into the page before any script runs,
// under two global names: the frozen public one (`core.invoke`) and the
// internal one (`invoke`, plus the answer hook the shell calls).

export const SHELL_GLOBAL = '__MATWISE__';
export const SHELL_INTERNALS_GLOBAL = '__MATWISE_INTERNALS__';

type InvokeFn = (command: string, args?: Record<string, unknown>) => Promise<unknown>;

interface ShellGlobals {
  [SHELL_GLOBAL]?: { core?: { invoke?: InvokeFn } };
  [SHELL_INTERNALS_GLOBAL]?: { invoke?: InvokeFn };
}

function shellGlobals(): ShellGlobals {
  return globalThis as unknown as ShellGlobals;
}

function bridgeInvoke(): InvokeFn | undefined {
  const scope = shellGlobals();
  return scope[SHELL_INTERNALS_GLOBAL]?.invoke ?? scope[SHELL_GLOBAL]?.core?.invoke;
}

/** Read on every call: tests and late injection change the answer without a reload. */
export function isDesktopShell(): boolean {
  const scope = shellGlobals();
  return Boolean(scope[SHELL_INTERNALS_GLOBAL] || scope[SHELL_GLOBAL]);
}

export function isWebBrowser(): boolean {
  return !isDesktopShell();
}

/** Error of a refused or failed bridge call, or of a call made outside the desktop program. */
export class ShellCommandError extends Error {
  readonly code?: string;

  constructor(message: string, code?: string) {
    super(message);
    this.name = 'ShellCommandError';
    this.code = code;
  }
}

function asError(command: string, failure: unknown): ShellCommandError {
  if (failure instanceof ShellCommandError) return failure;
  if (failure && typeof failure === 'object') {
    const { code, message } = failure as { code?: unknown; message?: unknown };
    return new ShellCommandError(
      typeof message === 'string' ? message : `${command} failed`,
      typeof code === 'string' ? code : undefined,
    );
  }
  return new ShellCommandError(typeof failure === 'string' ? failure : `${command} failed`);
}

/**
 * Calls a native service of the desktop program ("plugin:<service>|<command>")
 * and resolves with its answer. Rejects with a ShellCommandError in a web
 * browser, and when the shell refuses or fails the call.
 */
export async function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  const call = bridgeInvoke();
  if (!call) throw new ShellCommandError(`${command} needs the desktop program`, 'no_shell');
  try {
    return (await call(command, args)) as T;
  } catch (failure) {
    throw asError(command, failure);
  }
}
