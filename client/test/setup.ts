import '@testing-library/jest-dom/vitest';
import { beforeAll } from 'vitest';
import { screenTextsReady } from '@/lib/i18n';

// Screens under test are drawn without the route table, so every table of the
// language is loaded before any test, as the route table would.
beforeAll(async () => {
  await screenTextsReady();
});
