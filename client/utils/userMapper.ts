import type { User, UserAcademy } from '@/types/user';

type ApiRecord = Record<string, unknown>;

function mapAcademy(raw: ApiRecord): UserAcademy {
  return {
    ...raw,
    id: raw.id as number,
    owner_id: raw.owner_id as number | undefined,
    name: raw.name as string | undefined,
    description: raw.description as string | undefined,
    createdAt: raw.createdAt as string | undefined,
    updatedAt: raw.updatedAt as string | undefined,
    // The server's draft flag arrives as is_draft.
    draft: (raw.is_draft ?? raw.draft) as boolean | undefined,
    join_code: raw.join_code as string | undefined,
  };
}

/** The user record of `GET /api/users/me` (and sign-in answers) as the client keeps it. */
export function mapApiUserToUser(raw: unknown): User {
  const record = { ...((raw ?? {}) as ApiRecord) };
  if ('condition_description' in record) {
    record.conditionDescription = record.condition_description;
    delete record.condition_description;
  }
  const academy = record.academy;
  if (academy && typeof academy === 'object') record.academy = mapAcademy(academy as ApiRecord);
  return record as User;
}
