import type { APIRequestContext } from '@playwright/test';
import { demoHeaders, demoSignIn, expect, test } from '../support/demoServer';

interface Rule {
  id: number;
  title: string;
  by_day: string[];
  max_capacity: number | null;
}

async function data<T>(request: APIRequestContext, path: string, headers: Record<string, string>): Promise<T> {
  const answer = await request.get(path, { headers });
  expect(answer.status(), path).toBe(200);
  return (await answer.json()).data as T;
}

test.describe("the owner's timetable", () => {
  test.setTimeout(120_000);

  test('the owner sees his rules, opens one, auto-enrols a member and deletes a rule', async ({ page, request, demo }) => {
    const headers = await demoHeaders(request, demo, 'owner');
    const me = await data<{ user_roles: { academy_id: number }[] }>(request, '/api/users/me', headers);
    const academyId = me.user_roles[0].academy_id;
    const rulesPath = `/api/academies/${academyId}/recurrence-rules`;
    const rules = await data<Rule[]>(request, rulesPath, headers);
    expect(rules.length).toBeGreaterThan(1);

    await demoSignIn(page, demo, 'owner');
    await page.goto('/owner/dashboard');
    await page.getByTestId('owner-menu').getByRole('button', { name: 'My Classes' }).first().click();
    await expect(page).toHaveURL(/\/owner\/classes$/);
    await expect(page.getByTestId('rule-count')).toHaveText(`${rules.length} classes`);
    const cards = page.getByTestId('rule-card');
    await expect(cards).toHaveCount(rules.length);
    const shown = await page.getByTestId('rule-title').allTextContents();
    expect([...shown].sort()).toEqual(rules.map((r) => r.title).sort());
    // The week starts on Monday.
    expect(rules.filter((r) => r.title === shown[0]).some((r) => r.by_day.includes('MO'))).toBe(true);
    // Two demo rules may share a title (the children's class twice a week): act on the others.
    const unique = rules.filter((r) => rules.filter((o) => o.title === r.title).length === 1);

    // A rule with stored sessions (the demo stores this week's) opens on them.
    let withClasses: { rule: Rule; count: number } | undefined;
    for (const rule of unique) {
      const stored = await data<unknown[]>(request, `${rulesPath}/${rule.id}/classes`, headers);
      if (stored.length > 0) {
        withClasses = { rule, count: stored.length };
        break;
      }
    }
    expect(withClasses).toBeDefined();
    await cards.filter({ hasText: withClasses!.rule.title }).getByRole('button', { name: withClasses!.rule.title }).click();
    await expect(page).toHaveURL(new RegExp(`/owner/recurrence/${withClasses!.rule.id}/occurrences$`));
    await expect(page.getByRole('heading', { name: withClasses!.rule.title })).toBeVisible();
    await expect(page.getByRole('tab', { name: `All (${withClasses!.count})` })).toBeVisible();
    await expect(page.getByTestId('owner-class-row')).toHaveCount(withClasses!.count);
    await page.goBack();

    // Auto-enrolment, on a rule that still has room.
    let target: { rule: Rule; before: { id: number }[] } | undefined;
    for (const rule of unique.filter((r) => r.max_capacity !== null)) {
      const before = await data<{ id: number }[]>(request, `${rulesPath}/${rule.id}/auto-enroll-students`, headers);
      if (before.length < rule.max_capacity!) {
        target = { rule, before };
        break;
      }
    }
    expect(target).toBeDefined();
    const { rule, before } = target!;
    const enrolled = before.length;
    await cards.filter({ hasText: rule.title }).getByRole('button', { name: 'Auto enroll' }).click();
    await expect(page.getByRole('heading', { name: `Auto enroll - ${rule.title}` })).toBeVisible();
    await expect(page.getByTestId('auto-enroll-count')).toHaveText(`${enrolled} / ${rule.max_capacity} members auto enrolled`);
    await page.getByRole('button', { name: 'Manage auto enrollments' }).click();

    const counts = page.getByTestId('auto-enroll-select-counts');
    await expect(counts).toContainText(`${enrolled} / ${rule.max_capacity} enrolled`);
    const candidate = page.getByTestId('auto-enroll-candidate').filter({ has: page.getByRole('checkbox', { checked: false }) }).first();
    await candidate.getByRole('checkbox').check();
    await expect(counts).toContainText(`${enrolled + 1} / ${rule.max_capacity} enrolled`);
    await expect(counts).toContainText('+1');
    await page.getByRole('button', { name: 'Save', exact: true }).click();
    await expect(page.getByRole('status').filter({ hasText: '1 added' })).toBeVisible();
    await expect(page.getByTestId('auto-enroll-count')).toHaveText(`${enrolled + 1} / ${rule.max_capacity} members auto enrolled`);
    const after = await data<{ id: number; firstName: string; lastName: string }[]>(request, `${rulesPath}/${rule.id}/auto-enroll-students`, headers);
    expect(after).toHaveLength(enrolled + 1);
    const added = after.find((m) => !before.some((b) => b.id === m.id))!;
    await expect(page.getByTestId('auto-enrolled-member').filter({ hasText: `${added.firstName} ${added.lastName}` })).toBeVisible();
    await page.getByRole('button', { name: 'Close' }).click();

    // Deleting asks twice.
    const doomed = unique[unique.length - 1];
    await cards.filter({ hasText: doomed.title }).getByRole('button', { name: 'Delete' }).click();
    const first = page.getByRole('alertdialog', { name: 'Delete rule' });
    await expect(first).toContainText(`Are you sure you want to delete "${doomed.title}"?`);
    await first.getByRole('button', { name: 'Continue' }).click();
    const second = page.getByRole('alertdialog', { name: 'Final confirmation' });
    await expect(second).toContainText('This action is irreversible');
    await second.getByRole('button', { name: 'Delete permanently' }).click();
    await expect(page.getByTestId('rule-count')).toHaveText(`${rules.length - 1} classes`);
    await expect(cards.filter({ hasText: doomed.title })).toHaveCount(0);
    const left = await data<Rule[]>(request, rulesPath, headers);
    expect(left.map((r) => r.id)).not.toContain(doomed.id);
  });
});
