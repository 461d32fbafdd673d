/** The belts a member list filters on, until the belt catalogue provides them. */
export const FILTER_BELTS: readonly string[] = ['White', 'Blue', 'Purple', 'Brown', 'Black'];

/** A belt by its code, until the belt catalogue gives it a name. */
export function BeltText({ code }: { code: string }) {
  return <>{code}</>;
}
