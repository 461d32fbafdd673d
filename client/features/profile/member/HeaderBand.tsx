import { useTranslation } from 'react-i18next';
import { Avatar } from '@/components/ui/Avatar';
import { BackButton } from '@/components/ui/BackButton';
import { useTheme } from '@/components/theme/useTheme';
import { getBeltColorLabel } from '@/features/belts/labels';
import type { User } from '@/features/users/types';
import { ConditionBadge } from '../condition/ConditionBadge';
import { headerFade } from './memberProfileRules';
import styles from './MemberProfile.module.css';

const BAND_END_DARK = '#1a1a2e';
const BAND_END_LIGHT = '#0a0a15';

export interface HeaderBandProps {
  user: User;
  name: string;
  /** How far the page has scrolled, for the fade of the avatar and the name. */
  scrollY: number;
  onBack: () => void;
}

/** The top of the narrow layout: portrait, name and belt on the academy's colour. */
export function HeaderBand({ user, name, scrollY, onBack }: HeaderBandProps) {
  const { t } = useTranslation('profile');
  const { isDark, theme } = useTheme();
  const fade = headerFade(scrollY);
  const belt = getBeltColorLabel(user.beltColor);
  return (
    <>
      <div className={styles.backDock}>
        <div className={styles.bandBack}>
          <BackButton onPress={onBack} color="#fff" />
        </div>
      </div>
      <header
        className={styles.band}
        style={{ background: `linear-gradient(180deg, ${theme.primary} 0%, ${isDark ? BAND_END_DARK : BAND_END_LIGHT} 100%)` }}
        data-testid="profile-band"
      >
        <div className={styles.avatarBlock} style={{ opacity: fade.avatarOpacity, transform: `scale(${fade.avatarScale})` }}>
          <Avatar size={80} photoUrl={user.profilePictureUrl} beltColor={user.beltColor} label={name} />
          <ConditionBadge condition={user.condition} size="overlay-medium" className={styles.badgeOnAvatar} />
        </div>
        <div className={styles.titleBlock} style={{ opacity: fade.titleOpacity, transform: `translateY(${fade.titleShift}px)` }}>
          <h1 className={styles.bandName}>{name}</h1>
          {belt ? <span className={styles.beltBadge}>{t('userProfile.beltBadge', { belt })}</span> : null}
        </div>
      </header>
    </>
  );
}
