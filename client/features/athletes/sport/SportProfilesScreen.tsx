import { useTranslation } from 'react-i18next';
import { Link, useParams } from 'react-router';
import { chevronForward } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useAcademy } from '@/features/academies/queries';
import { useProfileStore } from '@/stores/profileStore';
import { useUserSportProfiles } from '../queries';
import { academySports, profileForSport, sportProfileFormHref } from './sportProfileRules';
import styles from '../Athletes.module.css';

/** One card per sport of the signed-in user's academy, each opening that sport's profile form. */
export function SportProfilesScreen() {
  const { t } = useTranslation(['athletes', 'common']);
  const { id } = useParams();
  const userId = Number(id);
  const validId = Number.isInteger(userId) && userId > 0;
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const ownAcademy = useProfileStore((state) => state.user?.academy);
  // The user record carries the academy only for its owner; a member's sports
  // come from the record of the academy he is working in.
  const activeAcademyId = useProfileStore((state) => state.activeAcademyId ?? state.user?.academy_id ?? null);
  const active = useAcademy(ownAcademy ? null : activeAcademyId);
  const query = useUserSportProfiles(validId ? userId : null);
  const sports = academySports(ownAcademy ?? (active.data as { [field: string]: unknown } | undefined));
  const profiles = query.data ?? [];

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('sportProfiles.title')} />
      <div className={styles.scroll}>
        <div className={styles.body}>
          {validId && (query.isPending || (!ownAcademy && active.isLoading)) ? (
            <div className={styles.spinner} role="status" aria-busy aria-label={t('common:loading')} />
          ) : validId ? (
            sports.length === 0 ? (
              <p className={styles.muted}>{t('sportProfiles.noSports')}</p>
            ) : (
              sports.map((sport) => {
                const profile = profileForSport(profiles, sport.slug);
                return (
                  <Link key={sport.slug} className={styles.card} to={sportProfileFormHref(userId, sport, profile)}>
                    <span className={styles.cardTexts}>
                      <span className={styles.cardTitle}>{sport.name}</span>
                      <span className={styles.cardLine}>{profile?.gameStyle || t('sportProfiles.notConfigured')}</span>
                    </span>
                    <Icon icon={chevronForward} size={18} className={styles.chevron} />
                  </Link>
                );
              })
            )
          ) : null}
        </div>
      </div>
    </div>
  );
}
