import { execFileSync } from 'node:child_process';
import { demoHeaders, demoSignIn, expect, serverBinary, test } from '../support/demoServer';

// A workshop's way from the owner's proposal, through review (the server's
// command line stands in for the administration screens), to a member's screen.
test.describe('workshops', () => {
  test.setTimeout(120_000);

  test('an owner proposes a workshop, it is validated, and a member reads it', async ({ page, browser, request, demo }) => {
    const title = `Stage garde fermée ${Date.now()}`;
    await demoSignIn(page, demo, 'owner');
    await page.goto('/owner/stages');
    await expect(page.getByRole('heading', { name: 'My academy workshops' })).toBeVisible();
    await page.getByRole('button', { name: 'New Workshop' }).click();

    await page.getByLabel('Workshop title *').fill(title);
    await page.getByLabel('Workshop description *').fill('Two days of closed guard: sweeps, submissions and guard retention.');
    await page.getByLabel('Price *').fill('60');
    const dates = page.getByRole('region', { name: 'Dates' });
    await dates.getByRole('button', { name: 'Add' }).click();
    await dates.getByRole('button', { name: 'Add' }).click();
    await expect(dates.getByRole('group')).toHaveCount(2);
    const places = page.getByRole('region', { name: 'Locations' });
    await places.getByRole('button', { name: 'Add' }).click();
    await places.getByLabel('Address').fill('14 rue des Lilas');
    await places.getByLabel('City').fill('Lyon');
    await places.getByLabel('Country').fill('France');
    await page.getByRole('button', { name: 'Submit' }).click();

    const done = page.getByRole('alertdialog', { name: 'Success' });
    await expect(done).toContainText('It will be reviewed by administrators.');
    await done.getByRole('button', { name: 'OK' }).click();
    const card = page.getByRole('article').filter({ hasText: title });
    await expect(card).toContainText('Pending');
    await expect(card).toContainText('Lyon, France');
    await expect(card).toContainText('2 dates');

    const headers = await demoHeaders(request, demo, 'owner');
    const stages = (await (await request.get('/api/stages', { headers })).json()).data as { id: number; title: string; status: string }[];
    const stored = stages.find((stage) => stage.title === title)!;
    expect(stored.status).toBe('pending');
    const said = execFileSync(serverBinary, ['stage', 'validate', String(stored.id)], {
      env: { ...process.env, MATWISE_DATA_DIR: demo.dataDir },
      encoding: 'utf8',
    });
    expect(said).toContain(title);

    const context = await browser.newContext({ baseURL: demo.url, locale: 'en-US' });
    const member = await context.newPage();
    await demoSignIn(member, demo, 'student');
    await member.goto('/stages');
    await member.getByRole('button', { name: new RegExp(`^Workshop: ${title}`) }).click();
    const summary = member.getByRole('region', { name: title });
    await expect(summary).toContainText('Validated');
    await expect(summary).toContainText('60 €');
    await expect(member.getByRole('button', { name: 'Register (coming soon)' })).toBeDisabled();
    await member.getByRole('button', { name: 'Locations' }).click();
    await expect(member.getByText('14 rue des Lilas, France')).toBeVisible();
    await context.close();
  });
});
