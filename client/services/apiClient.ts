// Placeholder until the API client lands: the language every request will carry.
let apiLanguage = 'fr';
export function setApiLanguage(language: string): void {
  apiLanguage = language;
}
export function getApiLanguage(): string {
  return apiLanguage;
}
