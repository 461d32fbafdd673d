import { SessionStorageKeys } from '@/constants/storageKeys';

// Each import after resetModules is the module as a reloaded page gets it: nothing in memory.
async function freshModule() {
  vi.resetModules();
  return import('./sessionNotice');
}

beforeEach(() => sessionStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('session notice', () => {
  it('survives a page reload in session storage and is taken once', async () => {
    (await freshModule()).leaveSessionNotice('sessionExpired');
    expect(sessionStorage.getItem(SessionStorageKeys.sessionNotice)).toBe('sessionExpired');

    const afterReload = await freshModule();
    expect(afterReload.takeSessionNotice()).toBe('sessionExpired');
    expect(afterReload.takeSessionNotice()).toBeNull();
    expect(sessionStorage.getItem(SessionStorageKeys.sessionNotice)).toBeNull();
  });

  it('is kept in memory when session storage refuses it', async () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    const notices = await freshModule();
    notices.leaveSessionNotice('sessionExpired');
    expect(notices.takeSessionNotice()).toBe('sessionExpired');
    expect(notices.takeSessionNotice()).toBeNull();
  });

  it('ignores text it did not write', async () => {
    sessionStorage.setItem(SessionStorageKeys.sessionNotice, '<b>hello</b>');
    expect((await freshModule()).takeSessionNotice()).toBeNull();
  });
});
