import { invoke, isDesktopShell, isWebBrowser, ShellCommandError } from './platform';

const scope = window as unknown as Record<string, unknown>;

afterEach(() => {
  delete scope.__MATWISE__;
  delete scope.__MATWISE_INTERNALS__;
});

describe('platform detection', () => {
  it.each([
    ['no bridge', {}, false],
    ['the public global', { __MATWISE__: { core: { invoke: vi.fn() } } }, true],
    ['the internal global', { __MATWISE_INTERNALS__: { invoke: vi.fn() } }, true],
  ])('%s', (_name, globals, desktop) => {
    Object.assign(scope, globals);
    expect(isDesktopShell()).toBe(desktop);
    expect(isWebBrowser()).toBe(!desktop);
  });
});

describe('invoke', () => {
  it('passes the command and arguments through the public bridge', async () => {
    const bridge = vi.fn().mockResolvedValue('1.0.940');
    scope.__MATWISE__ = { core: { invoke: bridge } };
    await expect(invoke('plugin:app|version')).resolves.toBe('1.0.940');
    expect(bridge).toHaveBeenCalledWith('plugin:app|version', {});
  });

  it('turns a refusal into an error carrying its code', async () => {
    scope.__MATWISE_INTERNALS__ = {
      invoke: vi.fn().mockRejectedValue({ code: 'not_allowed', message: 'plugin:process|exit is not allowed' }),
    };
    await expect(invoke('plugin:process|exit')).rejects.toMatchObject({
      name: 'ShellCommandError',
      code: 'not_allowed',
      message: 'plugin:process|exit is not allowed',
    });
  });

  it('rejects in a web browser', async () => {
    await expect(invoke('plugin:updater|check')).rejects.toBeInstanceOf(ShellCommandError);
  });
});
