/** Lower case without accents, for name searches that forgive both. */
export function foldText(text: string): string {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
}

export function matchesName(member: { firstName?: string | null; lastName?: string | null }, query: string): boolean {
  const wanted = foldText(query.trim());
  if (!wanted) return true;
  return foldText(`${member.firstName ?? ''} ${member.lastName ?? ''}`).includes(wanted);
}
