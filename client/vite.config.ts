import { fileURLToPath, URL } from 'node:url';
import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { splitIonicons } from './scripts/splitIonicons.ts';

// The API server (make run) listens on 8080; the dev server forwards /api to it.
const apiTarget = process.env.VITE_DEV_API_PROXY ?? 'http://127.0.0.1:8080';

export default defineConfig({
  plugins: [splitIonicons(), react()],
  resolve: {
    alias: { '@': fileURLToPath(new URL('.', import.meta.url)) },
  },
  server: {
    port: 5173,
    proxy: { '/api': { target: apiTarget, ws: true }, '/auth/': { target: apiTarget } },
  },
  build: {
    outDir: 'dist',
    sourcemap: false,
  },
  test: {
    globals: true,
    environment: 'jsdom',
    setupFiles: ['./test/setup.ts'],
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**', 'dist/**'],
  },
});
