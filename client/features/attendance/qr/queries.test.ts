import { QueryClient } from '@tanstack/react-query';
import { refreshAfterCheckIn } from './queries';

describe('refreshAfterCheckIn', () => {
  it("refreshes the checked-in class, its attendance, the member's figures and the calendars, and nothing else", async () => {
    const qc = new QueryClient();
    const keys = {
      refreshed: [
        ['class-attendance', 12],
        ['class', 12],
        ['classes', 4, 12],
        ['my-attendance', 4, 'total'],
        ['my-attendance', 4, 'month'],
        ['calendar', 4, '2026-03'],
      ],
      kept: [
        ['class-attendance', 13],
        ['class', 13],
        ['classes', 4, 13],
        ['classes', 'academy', 4, undefined, undefined, 12],
        ['user-attendance', 9, 4, 'total'],
        ['qr-token', 12],
      ],
    };
    [...keys.refreshed, ...keys.kept].forEach((key) => qc.setQueryData(key, { seeded: true }));

    await refreshAfterCheckIn(qc, { message: 'ok', class_id: 12, class_title: 'Open mat' });

    const invalidated = (key: unknown[]) => qc.getQueryState(key)?.isInvalidated;
    expect(keys.refreshed.filter((key) => !invalidated(key))).toEqual([]);
    expect(keys.kept.filter((key) => invalidated(key))).toEqual([]);
  });
});
