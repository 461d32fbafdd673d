import { act, fireEvent, render, screen } from '@testing-library/react';
import i18n from '@/lib/i18n';
import { Config } from '@/constants/Config';
import type { ServiceConfig } from './types';
import { VersionGate } from './VersionGate';

const CURRENT: ServiceConfig = {
  maintenance: false,
  maintenanceMessage: null,
  androidAppLastVersion: '1.0.9',
  androidAppLastMandatoryVersion: '1.0.0',
};

/** Serves the service configuration records in turn. */
function serveConfigs(...records: ServiceConfig[]) {
  vi.stubGlobal(
    'fetch',
    vi.fn(async () => Response.json({ data: records.shift() ?? CURRENT })),
  );
}

async function settle(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

async function renderGate() {
  render(<VersionGate />);
  await settle();
}

async function reactivateAfterAMinute() {
  await act(async () => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, value: 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
    await vi.advanceTimersByTimeAsync(61_000);
    Object.defineProperty(document, 'visibilityState', { configurable: true, value: 'visible' });
    document.dispatchEvent(new Event('visibilitychange'));
    await vi.advanceTimersByTimeAsync(0);
  });
}

let openPage: ReturnType<typeof vi.fn>;

beforeAll(async () => {
  await i18n.changeLanguage('en');
});

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  openPage = vi.fn();
  vi.stubGlobal('open', openPage);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('VersionGate', () => {
  it('covers the window during maintenance with the default text, and lifts it when maintenance ends', async () => {
    serveConfigs({ ...CURRENT, maintenance: true, maintenanceMessage: '' }, CURRENT);
    await renderGate();
    const cover = screen.getByRole('alertdialog', { name: 'Maintenance in Progress' });
    expect(cover).toHaveAccessibleDescription(
      'We are performing maintenance to improve your experience. Please try again in a few moments.',
    );
    expect(screen.queryByRole('button')).toBeNull();

    await reactivateAfterAMinute();
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });

  it('shows the service message as text when it gives one', async () => {
    serveConfigs({ ...CURRENT, maintenance: true, maintenanceMessage: '<b>Back at 10:00</b>' });
    await renderGate();
    expect(screen.getByRole('alertdialog')).toHaveAccessibleDescription('<b>Back at 10:00</b>');
  });

  it('keeps the required-update screen after its button opens the download page', async () => {
    serveConfigs({ ...CURRENT, androidAppLastMandatoryVersion: '1.0.10' });
    await renderGate();
    fireEvent.click(screen.getByRole('button', { name: 'Update' }));
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(openPage).toHaveBeenCalledWith(Config.downloadPageUrl, '_blank', 'noopener,noreferrer');
    expect(screen.getByRole('alertdialog', { name: 'Update Required' })).toBeInTheDocument();
  });

  it.each([
    ['Update', () => fireEvent.click(screen.getByRole('button', { name: 'Update' })), 1],
    ['Later', () => fireEvent.click(screen.getByRole('button', { name: 'Later' })), 0],
    ['the close request', () => fireEvent.keyDown(window, { key: 'Escape' }), 0],
  ])('closes the new-version sheet with %s, for the rest of the run', async (_name, leave, pagesOpened) => {
    serveConfigs({ ...CURRENT, androidAppLastVersion: '1.0.10' }, { ...CURRENT, androidAppLastVersion: '1.0.10' });
    await renderGate();
    expect(screen.getByRole('dialog', { name: 'New Version Available' })).toBeInTheDocument();

    act(leave);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(openPage).toHaveBeenCalledTimes(pagesOpened);

    await reactivateAfterAMinute();
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
