import { renderHook } from '@testing-library/react';
import { track } from '@/services/analytics';
import { joinLink, useShareInviteCode } from './shareInviteCode';

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string, values?: object) => (values ? `${key} ${JSON.stringify(values)}` : key) }),
}));
vi.mock('@/services/analytics', async (importOriginal) => ({
  ...(await importOriginal<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

describe('sharing the join code', () => {
  afterEach(() => vi.clearAllMocks());

  it('links to the join screen with the code', () => {
    expect(joinLink('https://app.example/', 'AB 12')).toBe('https://app.example/join-academy?code=AB%2012');
  });

  it('hands the invitation to the share sheet, then counts the share', async () => {
    const share = vi.fn().mockResolvedValue(undefined);
    Object.assign(navigator, { share });
    const { result } = renderHook(() => useShareInviteCode());
    await result.current({ id: 7, name: 'Rhône JJ', join_code: 'K7Q2M9XA' });
    expect(share.mock.calls[0][0].text).toContain('/join-academy?code=K7Q2M9XA');
    expect(share.mock.calls[0][0].text).toContain('"joinCode":"K7Q2M9XA"');
    expect(track).toHaveBeenCalledWith('academy_join_code_shared', { academy_id: 7 });
  });

  it('counts nothing when the sheet is closed or there is no code', async () => {
    Object.assign(navigator, { share: vi.fn().mockRejectedValue(new Error('AbortError')) });
    const { result } = renderHook(() => useShareInviteCode());
    await result.current({ id: 7, name: 'Rhône JJ', join_code: 'K7Q2M9XA' });
    await result.current({ id: 7, name: 'Rhône JJ', join_code: null });
    expect(track).not.toHaveBeenCalled();
  });
});
