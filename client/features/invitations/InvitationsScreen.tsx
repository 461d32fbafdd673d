import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { Navigate } from 'react-router';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { TextField } from '@/components/ui/TextField';
import { Toast } from '@/components/ui/toast/toastStore';
import { useActiveAcademyId, useIsAcademyOwner } from '@/features/profile/useRoles';
import { isApiError } from '@/services/apiClient';
import { useCreateInvitation, useInvitations, useUpdateInvitation } from './queries';
import { inviteErrorKey, type Invitation, type InvitationRole } from './types';
import styles from '@/features/academies/AcademyScreens.module.css';

const ROLES: readonly InvitationRole[] = ['Professor', 'Owner'];
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

function errorKeyOf(failure: unknown): string {
  return inviteErrorKey(isApiError(failure) ? failure : undefined);
}

function InviteForm({ academyId }: { academyId: number }) {
  const { t } = useTranslation(['academy', 'common']);
  const create = useCreateInvitation(academyId);
  const [email, setEmail] = useState('');
  const [role, setRole] = useState<InvitationRole>('Professor');
  const [error, setError] = useState<string | null>(null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!EMAIL.test(email.trim())) {
      setError(t('invitations.emailInvalid'));
      return;
    }
    try {
      await create.mutateAsync({ email, role });
    } catch (failure) {
      setError(t(errorKeyOf(failure)));
      return;
    }
    Toast.show({ type: 'success', message: t('invitations.sent', { email: email.trim() }) });
    setEmail('');
  };

  return (
    <form className={styles.section} onSubmit={submit} noValidate>
      <h2 className={styles.sectionTitle}>{t('invitations.newTitle')}</h2>
      <p className={styles.hint}>{t('invitations.intro')}</p>
      <TextField
        id="invite-email"
        type="email"
        label={t('invitations.emailLabel')}
        value={email}
        error={error}
        autoComplete="off"
        onChange={(event) => {
          setEmail(event.target.value);
          setError(null);
        }}
      />
      <div className={styles.chips} role="radiogroup" aria-label={t('invitations.roleLabel')}>
        {ROLES.map((choice) => (
          <button
            key={choice}
            type="button"
            role="radio"
            aria-checked={role === choice}
            className={`${styles.chip} ${role === choice ? styles.chipOn : ''}`}
            onClick={() => setRole(choice)}
          >
            {t(`roles.${choice.toLowerCase()}`)}
          </button>
        ))}
      </div>
      <Button type="submit" title={t('invitations.send')} loading={create.isPending} />
    </form>
  );
}

function InvitationRow({ invitation, academyId }: { invitation: Invitation; academyId: number }) {
  const { t, i18n } = useTranslation(['academy', 'common']);
  const update = useUpdateInvitation(academyId);
  const change = async (changes: { resend?: true; status?: 'revoked' }, doneKey: string) => {
    try {
      await update.mutateAsync({ id: invitation.id, changes });
      Toast.show({ type: 'success', message: t(doneKey, { email: invitation.email }) });
    } catch (failure) {
      Toast.show({ type: 'error', message: t(errorKeyOf(failure)) });
    }
  };
  const expires = invitation.expires_at ? new Date(invitation.expires_at).toLocaleDateString(i18n.language) : '';
  return (
    <li className={`${styles.listItem} ${styles.wrapRow}`} data-testid="invitation-row">
      <div className={styles.grow}>
        <strong>{invitation.email}</strong>
        <div className={styles.muted}>
          {t(`roles.${invitation.role.toLowerCase()}`)} · {t(`invitations.status.${invitation.status}`)}
          {invitation.status === 'pending' && expires ? ` · ${t('invitations.expires', { date: expires })}` : ''}
        </div>
      </div>
      {invitation.status === 'pending' && (
        <div className={styles.row}>
          <Button
            size="small"
            variant="secondary"
            title={t('invitations.resend')}
            disabled={update.isPending}
            onClick={() => void change({ resend: true }, 'invitations.resent')}
          />
          <Button
            size="small"
            variant="outline-destructive"
            title={t('invitations.revoke')}
            disabled={update.isPending}
            onClick={() => void change({ status: 'revoked' }, 'invitations.revoked')}
          />
        </div>
      )}
    </li>
  );
}

/** The owner invites professors and co-owners by e-mail and follows the invitations sent. */
export function InvitationsScreen() {
  const { t } = useTranslation('academy');
  const isOwner = useIsAcademyOwner();
  const academyId = useActiveAcademyId();
  const invitations = useInvitations(academyId);
  if (!isOwner || academyId === null) return <Navigate to="/owner" replace />;
  const list = invitations.data ?? [];
  return (
    <div className={styles.screen}>
      <DetailHeader title={t('invitations.title')} />
      <div className={styles.body}>
        <InviteForm academyId={academyId} />
        <section className={styles.section}>
          <h2 className={styles.sectionTitle}>{t('invitations.listTitle')}</h2>
          {invitations.isError ? (
            <p className={styles.error}>{t('invitations.errors.generic')}</p>
          ) : list.length === 0 && !invitations.isLoading ? (
            <p className={styles.muted}>{t('invitations.empty')}</p>
          ) : (
            <ul className={styles.list}>
              {list.map((invitation) => (
                <InvitationRow key={invitation.id} invitation={invitation} academyId={academyId} />
              ))}
            </ul>
          )}
        </section>
      </div>
    </div>
  );
}
