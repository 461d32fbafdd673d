import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useActiveAcademy, useActiveAcademyId } from '@/features/profile/useRoles';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useProfileStore } from '@/stores/profileStore';
import { roleChangePlan, roleSelectorState, type RoleChoice } from './memberRules';
import { useChangeRole, useSwitchMainOwner } from './queries';
import { tripleConfirm, type ConfirmStep } from './tripleConfirm';
import { roleKeyOf } from './types';
import styles from './Members.module.css';

const ROLE_TEXT: Record<RoleChoice, string> = { student: 'Student', professor: 'Professor', owner: 'Owner' };

/** Changes a member's role in the active academy: `?userId=&currentRole=&userName=`. */
export function RoleSelectorScreen() {
  const { t } = useTranslation(['members', 'common']);
  const dismiss = useDismiss();
  const [params] = useSearchParams();
  const userId = Number(params.get('userId'));
  const currentRole = params.get('currentRole') || 'Student';
  const name = params.get('userName') || t('roleSelector.thisUser');
  const academyId = useActiveAcademyId();
  const academy = useActiveAcademy();
  const viewerId = useProfileStore((state) => state.user?.id ?? null);
  const changeRole = useChangeRole(academyId ?? 0);
  const switchMain = useSwitchMainOwner(academyId ?? 0);
  const currentKey = roleKeyOf(currentRole);
  const current: RoleChoice = currentKey === 'admin' ? 'student' : currentKey;
  const [choice, setChoice] = useState<RoleChoice>(current);
  const state = roleSelectorState({ memberId: userId, currentRole, viewerId, mainOwnerId: academy?.owner_id });

  const steps = (prefix: string, count = 3): ConfirmStep[] =>
    Array.from({ length: count }, (_unused, index) => ({
      title: t(`roleSelector.${prefix}.title${index + 1}`, { name }),
      message: t(`roleSelector.${prefix}.message${index + 1}`, { name }),
      confirmText: t('common:buttons.confirm'),
      cancelText: t('common:buttons.cancel'),
    }));

  const fail = (failure: unknown, fallback: string) =>
    Alert.alert(t('actions.errorTitle'), failure instanceof Error && failure.message ? failure.message : fallback);

  const confirm = async () => {
    if (!Number.isInteger(userId) || userId <= 0 || academyId === null) {
      Alert.alert(t('actions.errorTitle'), t('roleSelector.missingInformation'));
      return;
    }
    const plan = roleChangePlan(currentRole, choice);
    if (plan.confirm && !(await tripleConfirm(steps(plan.confirm)))) return;
    try {
      await changeRole.mutateAsync({ steps: plan.steps, userId });
      void track(AnalyticsEvents.USER_ROLE_CHANGED, { user_id: userId, old_role: currentRole, new_role: ROLE_TEXT[choice] });
      dismiss();
    } catch (failure) {
      fail(failure, t('roleSelector.failed'));
    }
  };

  const transferMain = async () => {
    if (!(await tripleConfirm(steps('transferMain')))) return;
    try {
      await switchMain.mutateAsync(userId);
      dismiss();
    } catch (failure) {
      fail(failure, t('roleSelector.failed'));
    }
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('roleSelector.title')} />
      <div className={`${styles.body} ${styles.narrow}`}>
        <p className={styles.muted}>{name}</p>
        {state.locked ? (
          <section className={styles.section} data-testid="role-locked">
            <h2 className={styles.sectionTitle}>{t('roleSelector.ownerTitle')}</h2>
            <p className={styles.muted}>{t('roleSelector.ownerLocked')}</p>
          </section>
        ) : (
          <>
            <div className={styles.section} role="radiogroup" aria-label={t('roleSelector.title')}>
              {state.choices.map((option) => (
                <label key={option} className={styles.switchRow}>
                  <input type="radio" name="role" checked={choice === option} onChange={() => setChoice(option)} />
                  {t(`roles.${option}`)}
                </label>
              ))}
            </div>
            <Button title={t('common:buttons.confirm')} disabled={choice === current} loading={changeRole.isPending} onClick={() => void confirm()} />
            {state.canTransferMain ? (
              <Button title={t('roleSelector.transferMain.button')} variant="outline-destructive" loading={switchMain.isPending} onClick={() => void transferMain()} />
            ) : null}
          </>
        )}
      </div>
    </div>
  );
}
