import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { chevronBack, chevronForward } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import type { TechniqueEntry } from '../types';
import { CARD_GAP, currentCardIndex, techniqueCardWidth } from './fighterRules';
import { TechniqueCard, type TechniqueKind } from './TechniqueCard';
import styles from './Fighter.module.css';
import shared from '../Athletes.module.css';

interface Props {
  techniques: TechniqueEntry[];
  kind: TechniqueKind;
  emptyText: string;
}

/** A strip of technique cards that moves card by card, with its position in dots. */
export function TechniquesList({ techniques, kind, emptyText }: Props) {
  const { t } = useTranslation('athletes');
  const { width, isMobile } = useResponsiveLayout();
  const strip = useRef<HTMLDivElement>(null);
  const [index, setIndex] = useState(0);
  const cardWidth = techniqueCardWidth(width);
  const count = techniques.length;

  if (count === 0) return <p className={shared.muted}>{emptyText}</p>;

  const onScroll = () => {
    const element = strip.current;
    if (element) setIndex(currentCardIndex(element, cardWidth, count));
  };
  const scrollTo = (next: number) => {
    const target = Math.min(count - 1, Math.max(0, next));
    strip.current?.scrollTo?.({ left: target * (cardWidth + CARD_GAP), behavior: 'smooth' });
    setIndex(target);
  };
  const buttons = !isMobile && count > 1;

  return (
    <div>
      <div className={styles.stripRow}>
        {buttons ? (
          <button type="button" className={styles.stripButton} aria-label={t('fighter.previous')} disabled={index === 0} onClick={() => scrollTo(index - 1)}>
            <Icon icon={chevronBack} size={18} />
          </button>
        ) : null}
        <div ref={strip} className={styles.strip} style={{ gap: CARD_GAP }} onScroll={onScroll}>
          {techniques.map((technique) => (
            <TechniqueCard key={`${technique.academy_id}-${technique.material_id}`} technique={technique} kind={kind} width={cardWidth} />
          ))}
        </div>
        {buttons ? (
          <button type="button" className={styles.stripButton} aria-label={t('fighter.next')} disabled={index >= count - 1} onClick={() => scrollTo(index + 1)}>
            <Icon icon={chevronForward} size={18} />
          </button>
        ) : null}
      </div>
      {count > 1 ? (
        <div className={styles.dots} aria-hidden>
          {techniques.map((technique, position) => (
            <span key={`${technique.academy_id}-${technique.material_id}`} className={`${styles.dot} ${position === index ? styles.dotCurrent : ''}`} />
          ))}
        </div>
      ) : null}
    </div>
  );
}
