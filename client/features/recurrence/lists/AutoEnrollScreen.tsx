import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { peopleOutline, trashOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Icon } from '@/components/ui/Icon';
import { EmptyState } from '@/components/ui/list/ListStates';
import { ListView } from '@/components/ui/list/ListView';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { StickyButton } from '@/components/ui/StickyButton';
import { Toast } from '@/components/ui/toast/toastStore';
import pickerStyles from '@/features/classes/pickers/Pickers.module.css';
import { MemberAvatar } from '@/features/members/MemberAvatar';
import { MemberBadges } from '@/features/members/MemberBadges';
import { entryIn, fullName, roleKeyOf } from '@/features/members/types';
import { useAutoEnrollChanges, useAutoEnrollStudents } from '../queries';
import type { AutoEnrolledMember } from '../types';
import { useAutoEnrollParams } from './autoEnrollParams';
import { sortByName } from './autoEnrollRules';
import styles from './Lists.module.css';

/** The members a rule enrols in every one of its sessions. */
export function AutoEnrollScreen() {
  const { t } = useTranslation(['classes', 'members', 'common']);
  const navigate = useNavigate();
  const { ruleId, academyId, ruleTitle, maxCapacity, search } = useAutoEnrollParams();
  const query = useAutoEnrollStudents(ruleId === null ? null : academyId, ruleId);
  const { remove } = useAutoEnrollChanges(academyId ?? 0, ruleId ?? 0);
  const members = useMemo(() => (query.data ? sortByName(query.data) : undefined), [query.data]);
  const title = t('autoEnroll.title', { title: ruleTitle ?? t('autoEnroll.defaultTitle') });

  if (ruleId === null || academyId === null) {
    return (
      <div className={pickerStyles.screen}>
        <ModalHeader title={title} />
        <EmptyState title={t('autoEnroll.missingRule')} />
      </div>
    );
  }

  const confirmRemoval = (member: AutoEnrolledMember) =>
    Alert.alert(t('autoEnroll.removeTitle'), t('autoEnroll.removeMessage', { name: fullName(member) }), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('autoEnroll.remove'),
        style: 'destructive',
        onPress: () =>
          remove.mutate(member.id, {
            onSuccess: () => Toast.show({ type: 'success', message: t('autoEnroll.removed') }),
            onError: () => Toast.show({ type: 'error', message: t('autoEnroll.removeFailed') }),
          }),
      },
    ]);

  const count = members?.length ?? 0;
  const header = members ? (
    <p className={pickerStyles.muted} data-testid="auto-enroll-count">
      {maxCapacity === null ? t('autoEnroll.count', { count }) : t('autoEnroll.countOf', { count, max: maxCapacity })}
    </p>
  ) : null;

  return (
    <div className={pickerStyles.screen}>
      <ModalHeader title={title} />
      <div className={pickerStyles.body}>
        <ListView<AutoEnrolledMember>
          header={header}
          items={members}
          keyOf={(member) => member.id}
          error={query.isError ? query.error : undefined}
          onRetry={() => void query.refetch()}
          empty={{ title: t('autoEnroll.emptyTitle'), message: t('autoEnroll.emptyMessage'), icon: peopleOutline }}
          renderItem={(member) => {
            const entry = entryIn(member, academyId);
            return (
              <div className={pickerStyles.row} data-testid="auto-enrolled-member">
                <MemberAvatar member={{ ...member, firstName: member.firstName ?? '', lastName: member.lastName ?? '' }} />
                <span className={pickerStyles.grow}>
                  <span className={pickerStyles.name}>{fullName(member)}</span>
                  <span className={pickerStyles.detail}>{t(`members:roles.${roleKeyOf(entry?.role ?? member.role)}`)}</span>
                  <span className={pickerStyles.badges}>
                    <MemberBadges status={entry?.status} />
                  </span>
                </span>
                <button
                  type="button"
                  className={`${styles.iconButton} ${styles.iconButtonDanger}`}
                  title={t('autoEnroll.remove')}
                  aria-label={t('autoEnroll.removeNamed', { name: fullName(member) })}
                  onClick={() => confirmRemoval(member)}
                >
                  <Icon icon={trashOutline} size={16} />
                </button>
              </div>
            );
          }}
        />
      </div>
      <StickyButton title={t('autoEnroll.manage')} onPress={() => navigate(`/auto-enroll-select?${search}`)} />
    </div>
  );
}
