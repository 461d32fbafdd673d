// The one place the language choice is reported to analytics. It sends
// nothing until the analytics client exists; that change belongs here only.
export function trackLanguageChanged(language: string): void {
  void language;
}
