import { loadStartupFonts, setStartupWarningReporter } from './startup';

describe('start-up fonts', () => {
  it('reports a font that fails to load and lets start-up go on', async () => {
    const report = vi.fn();
    setStartupWarningReporter(report);
    const fonts = { load: vi.fn().mockRejectedValue(new Error('network down')) } as unknown as FontFaceSet;

    await expect(loadStartupFonts(fonts)).resolves.toBeUndefined();
    expect(report).toHaveBeenCalledWith('Font loading failed on web', 'Error: network down');
  });

  it('asks for the monospace face', async () => {
    const fonts = { load: vi.fn().mockResolvedValue([]) } as unknown as FontFaceSet;
    await loadStartupFonts(fonts);
    expect(fonts.load).toHaveBeenCalledWith(expect.stringContaining('SpaceMono'));
  });
});
