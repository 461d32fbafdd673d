import { demoHeaders, demoSignIn, expect, test } from '../support/demoServer';

// A student's own athlete records, reached from his profile tab: a federation
// licence added and a sport profile filled in, as the server then holds them.
test.describe('athlete records', () => {
  test.setTimeout(90_000);

  test('a student adds a licence from his profile tab and fills in his sport profile', async ({ page, request, demo }) => {
    const headers = await demoHeaders(request, demo, 'student');
    const me = (await (await request.get('/api/users/me', { headers })).json()).data;

    await demoSignIn(page, demo, 'student');
    await page.getByRole('link', { name: 'Profile' }).click();
    await page.getByRole('link', { name: /^Federation licenses/ }).click();
    const licences = page.getByRole('dialog').filter({ has: page.getByRole('heading', { name: 'Federation licenses' }) });
    await expect(licences.getByText('IB-558204')).toBeVisible();
    await licences.getByRole('button', { name: 'Add a license' }).click();
    await page.getByRole('dialog', { name: 'Select a federation' }).getByRole('button', { name: /Abu Dhabi Jiu-Jitsu Pro/ }).click();

    await page.getByLabel('License number').fill('AJP-77 81');
    await page.getByRole('button', { name: 'Add a license' }).click();
    await expect(page.getByText('License saved')).toBeVisible();
    const held = (await (await request.get(`/api/users/${me.id}/federation-licenses`, { headers })).json()).data as {
      federationSlug: string;
      primaryIdentifier: string;
      expiresAt: string | null;
    }[];
    expect(held.find((l) => l.federationSlug === 'ajp')).toMatchObject({ primaryIdentifier: 'AJP-77 81', expiresAt: null });

    await page.goto('/profil');
    await page.getByRole('link', { name: /^My sport profiles/ }).click();
    await page.getByRole('link', { name: /Brazilian jiu-jitsu/i }).click();
    await page.getByLabel('Game style').fill('Passeur pression');
    await page.getByRole('button', { name: 'Save' }).click();
    await expect(page.getByText('Saved', { exact: true })).toBeVisible();
    const profiles = (await (await request.get(`/api/users/${me.id}/sport-profiles`, { headers })).json()).data as { gameStyle: string }[];
    expect(profiles.map((p) => p.gameStyle)).toContain('Passeur pression');
  });
});
