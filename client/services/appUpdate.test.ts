import { checkForAppUpdate } from './appUpdate';

type Script = Record<string, (args: Record<string, unknown>) => unknown>;

const RECORD = {
  rid: 7,
  currentVersion: '1.0.940',
  version: '1.0.941',
  date: '2025-03-01T10:00:00Z',
  body: 'Faster schedule',
  rawJson: { version: '1.0.941' },
};

/** Installs a fake shell bridge answering each command from the script; unknown commands are refused. */
function installBridge(script: Script) {
  const calls: Array<[string, Record<string, unknown>]> = [];
  const invoke = vi.fn(async (command: string, args: Record<string, unknown> = {}) => {
    calls.push([command, args]);
    const answer = script[command];
    if (!answer) throw { code: 'not_allowed', message: `${command} refused` };
    return answer(args);
  });
  Object.assign(window, { __MATWISE_INTERNALS__: { invoke } });
  return { calls, commands: () => calls.map(([command]) => command) };
}

afterEach(() => {
  delete (window as unknown as Record<string, unknown>).__MATWISE_INTERNALS__;
});

const accepting: Script = {
  'plugin:updater|check': () => RECORD,
  'plugin:dialog|ask': () => true,
  'plugin:updater|download_and_install': () => null,
  'plugin:process|restart': () => null,
};

describe('checkForAppUpdate', () => {
  it('does nothing in a web browser', async () => {
    await expect(checkForAppUpdate()).resolves.toBeUndefined();
  });

  it('asks in French, installs the checked update, then restarts', async () => {
    const bridge = installBridge(accepting);
    await checkForAppUpdate();
    expect(bridge.commands()).toEqual([
      'plugin:updater|check',
      'plugin:dialog|ask',
      'plugin:updater|download_and_install',
      'plugin:process|restart',
    ]);
    expect(bridge.calls[0][1]).toEqual({});
    expect(bridge.calls[1][1]).toEqual({
      message: 'Une nouvelle version (1.0.941) est disponible.\n\nFaster schedule',
      title: 'Mise à jour disponible',
      kind: 'info',
    });
    expect(bridge.calls[2][1]).toMatchObject({ rid: 7 });
    expect(bridge.calls[2][1]).toHaveProperty('onEvent');
  });

  it('shows no notes when the manifest has none', async () => {
    const bridge = installBridge({ ...accepting, 'plugin:updater|check': () => ({ ...RECORD, body: null }) });
    await checkForAppUpdate();
    expect(bridge.calls[1][1].message).toBe('Une nouvelle version (1.0.941) est disponible.\n\n');
  });

  it.each([
    ['no newer build', { 'plugin:updater|check': () => null }, ['plugin:updater|check']],
    ['the user answers no', { 'plugin:dialog|ask': () => false }, ['plugin:updater|check', 'plugin:dialog|ask']],
  ])('stops quietly when there is %s', async (_name, overrides: Script, expected) => {
    const bridge = installBridge({ ...accepting, ...overrides });
    await checkForAppUpdate();
    expect(bridge.commands()).toEqual(expected);
  });

  it.each([
    ['the check fails', 'plugin:updater|check', 1],
    ['the dialog is refused', 'plugin:dialog|ask', 2],
    ['the signature or install fails', 'plugin:updater|download_and_install', 3],
    ['the restart fails', 'plugin:process|restart', 4],
  ])('swallows the failure when %s', async (_name, failing, callsMade) => {
    const bridge = installBridge({
      ...accepting,
      [failing]: () => {
        throw { code: 'failed', message: 'boom' };
      },
    });
    await expect(checkForAppUpdate()).resolves.toBeUndefined();
    expect(bridge.calls).toHaveLength(callsMade);
  });
});
