import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { checkmark, copyOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import styles from './MemberProfile.module.css';

/** How long the check mark stays, then how long it takes to fade. */
export const COPIED_SHOWN_MS = 1200;
export const COPIED_FADE_MS = 200;

type Phase = 'idle' | 'shown' | 'fading';

/** Copies a value; a check mark in the success colour says it worked. */
export function CopyButton({ value }: { value: string }) {
  const { t } = useTranslation('profile');
  const [phase, setPhase] = useState<Phase>('idle');
  const timers = useRef<number[]>([]);

  useEffect(() => () => timers.current.forEach((timer) => window.clearTimeout(timer)), []);

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(value);
    } catch {
      return;
    }
    timers.current.forEach((timer) => window.clearTimeout(timer));
    setPhase('shown');
    timers.current = [
      window.setTimeout(() => setPhase('fading'), COPIED_SHOWN_MS),
      window.setTimeout(() => setPhase('idle'), COPIED_SHOWN_MS + COPIED_FADE_MS),
    ];
  };

  return (
    <button type="button" className={styles.copy} onClick={() => void copy()} aria-label={t('userProfile.contact.copy')}>
      {phase === 'idle' ? (
        <Icon icon={copyOutline} size={16} />
      ) : (
        <span className={`${styles.copied} ${phase === 'fading' ? styles.copiedFading : ''}`} role="status" aria-label={t('userProfile.contact.copied')}>
          <Icon icon={checkmark} size={16} color="var(--color-success)" />
        </span>
      )}
    </button>
  );
}
