import { useEffect, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { calendarOutline, chevronForwardOutline, personCircleOutline, ribbonOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { ErrorState, ListSkeleton } from '@/components/ui/list/ListStates';
import { useDismiss } from '@/components/ui/navigation';
import { UserRoleStatus } from '@/features/academies/types';
import { useActiveAcademyId, useIsAcademyOwner, useIsAdmin, useIsManager } from '@/features/profile/useRoles';
import { useProfileStore } from '@/stores/profileStore';
import { BeltText } from './BeltText';
import { MemberAvatar } from './MemberAvatar';
import { mayViewMember } from './memberRules';
import { useMemberDetail } from './queries';
import { entryIn, fullName, roleKeyOf, type Member } from './types';
import styles from './Members.module.css';

const LONG_DATE: Intl.DateTimeFormatOptions = { day: 'numeric', month: 'long', year: 'numeric' };

/** A member's essentials, with the owner's tools for members without a login. */
export function MemberDetailScreen() {
  const { t } = useTranslation(['members', 'common']);
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const { id } = useParams();
  const memberId = Number(id);
  const query = useMemberDetail(Number.isInteger(memberId) ? memberId : null);
  const viewerId = useProfileStore((state) => state.user?.id ?? null);
  const academyId = useActiveAcademyId();
  const isAdmin = useIsAdmin();
  const isOwner = useIsAcademyOwner();
  const isManager = useIsManager();
  const member = query.data as Member | undefined;
  const allowed = member ? mayViewMember(member, viewerId, academyId, isAdmin) : true;

  useEffect(() => {
    if (allowed) return;
    Alert.alert(t('detail.accessDeniedTitle'), t('detail.accessDeniedMessage'), [{ onPress: dismiss }]);
  }, [allowed, dismiss, t]);

  if (!member || !allowed) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={t('detail.title')} />
        <div className={`${styles.body} ${styles.narrow}`}>
          {query.isError ? <ErrorState error={query.error} onRetry={() => void query.refetch()} /> : allowed ? <ListSkeleton rows={3} /> : null}
        </div>
      </div>
    );
  }

  const entry = entryIn(member, academyId);
  const managed = entry?.status === UserRoleStatus.OwnerManaged;
  const name = fullName(member);
  const birthday = member.birthday ? new Date(member.birthday) : null;
  const rows: Array<[string, string | ReactNode]> = [
    [t('detail.role'), t(`roles.${roleKeyOf(entry?.role ?? member.role)}`)],
    [t('detail.belt'), member.beltColor ? <BeltText code={member.beltColor} /> : '-'],
    [t('detail.weightCategory'), member.weightCategory || '-'],
    [t('detail.birthday'), birthday && !Number.isNaN(birthday.getTime()) ? birthday.toLocaleDateString('fr-FR', LONG_DATE) : '-'],
    [t('detail.country'), member.country || '-'],
    [t('detail.academy'), member.academy?.name || '-'],
  ];

  const editManaged = () => {
    const values = new URLSearchParams({
      id: String(member.id),
      isManaged: 'true',
      canToggleManaged: 'false',
      hideAcademySelection: 'true',
      defaultAcademyId: String(academyId ?? ''),
    });
    for (const field of ['firstName', 'lastName', 'phoneNumber', 'birthday', 'country', 'gender', 'weightCategory', 'beltColor', 'profilePictureUrl'] as const) {
      const value = member[field];
      if (typeof value === 'string' && value) values.set(field, value);
    }
    navigate(`/user-form?${values}`);
  };

  const handOver = () => {
    const values = new URLSearchParams({ userId: String(member.id), academyId: String(academyId ?? ''), userName: name });
    navigate(`/transfer-account-modal?${values}`);
  };

  return (
    <div className={styles.screen}>
      <DetailHeader title={t('detail.title')} />
      <div className={`${styles.body} ${styles.narrow}`}>
        <section className={styles.section}>
          <div className={styles.switchRow}>
            <MemberAvatar member={member} />
            <h1 className={styles.title}>{name}</h1>
          </div>
          <dl className={styles.details}>
            {rows.map(([label, value]) => (
              <div key={label} style={{ display: 'contents' }}>
                <dt>{label}</dt>
                <dd>{value}</dd>
              </div>
            ))}
          </dl>
        </section>
        <button type="button" className={`${styles.row} ${styles.rowMain}`} onClick={() => navigate(`/profile/${member.id}`)}>
          <Icon icon={personCircleOutline} size={22} />
          <span className={styles.grow}>{t('profile:userProfile.viewProfile')}</span>
          <Icon icon={chevronForwardOutline} size={18} />
        </button>
        <button type="button" className={`${styles.row} ${styles.rowMain}`} onClick={() => navigate(`/graduation-history/${member.id}`)}>
          <Icon icon={ribbonOutline} size={22} />
          <span className={styles.grow}>{t('detail.graduations')}</span>
          <Icon icon={chevronForwardOutline} size={18} />
        </button>
        {isManager || viewerId === member.id ? (
          <button type="button" className={`${styles.row} ${styles.rowMain}`} onClick={() => navigate(`/user-classes/${member.id}`)}>
            <Icon icon={calendarOutline} size={22} />
            <span className={styles.grow}>{t('classes:userClasses.memberAction')}</span>
            <Icon icon={chevronForwardOutline} size={18} />
          </button>
        ) : null}
        {isOwner && managed ? (
          <div className={styles.footer}>
            <Button title={t('detail.edit')} variant="secondary" onClick={editManaged} />
            <Button title={t('detail.handOver')} onClick={handOver} />
          </div>
        ) : null}
      </div>
    </div>
  );
}
