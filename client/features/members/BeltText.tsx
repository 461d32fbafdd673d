import { BeltColorDot } from '@/features/belts/BeltColorDot';
import { getBeltColorLabel } from '@/features/belts/labels';
import styles from './Members.module.css';

/** A belt: its colour and its name. */
export function BeltText({ code }: { code: string }) {
  return (
    <span className={styles.belt}>
      <BeltColorDot beltColor={code} size={10} outlined outlineColor="var(--color-border)" />
      {getBeltColorLabel(code)}
    </span>
  );
}
