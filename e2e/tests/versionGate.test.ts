import { test, expect } from '../support/fixtures';
import { serverCommand } from '../support/serverCommand';

// The configuration lives in the server's database: each test puts it back.
test.afterEach(() => {
  serverCommand('config', 'set', 'maintenance', 'false');
  serverCommand('config', 'set', 'maintenanceMessage', '');
  serverCommand('config', 'set', 'androidAppLastMandatoryVersion', '1.0.0');
});

test('maintenance switched on at the server covers the window with its message', async ({ page }) => {
  serverCommand('config', 'set', 'maintenance', 'true');
  serverCommand('config', 'set', 'maintenanceMessage', 'Back at 14:00');
  await page.goto('/');
  await expect(page.getByText('Maintenance in Progress')).toBeVisible();
  await expect(page.getByText('Back at 14:00')).toBeVisible();
});

test('maintenance without a message shows the default text', async ({ page }) => {
  serverCommand('config', 'set', 'maintenance', 'true');
  await page.goto('/login');
  await expect(page.getByText('Maintenance in Progress')).toBeVisible();
  await expect(page.getByText(/We are performing maintenance/)).toBeVisible();
});

test('a mandatory version above the client blocks it with the update screen', async ({ page }) => {
  serverCommand('config', 'set', 'androidAppLastMandatoryVersion', '1.0.10');
  await page.goto('/');
  await expect(page.getByText('Update Required')).toBeVisible();
});
