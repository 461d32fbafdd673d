import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { chevronForward } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import styles from './ProfileTab.module.css';

export function SettingsSection({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className={styles.section}>
      <h2 className={styles.sectionTitle}>{title}</h2>
      <div className={styles.card}>{children}</div>
    </section>
  );
}

export interface SettingsRowProps {
  icon: string;
  label: string;
  /** The current value, on the right (or under the label with `stacked`). */
  value?: ReactNode;
  /** A second line under the label. */
  detail?: ReactNode;
  /** An in-app address. */
  to?: string;
  /** An outside address (tel:, mailto:, https:). */
  href?: string;
  onPress?: () => void;
  /** Drawn at the end in place of the chevron (a swap button). */
  trailing?: ReactNode;
  /** The value can be selected and copied. */
  selectable?: boolean;
  tone?: 'error';
}

/** One line of a settings card; a link, a button or plain text depending on what it does. */
export function SettingsRow({ icon, label, value, detail, to, href, onPress, trailing, selectable, tone }: SettingsRowProps) {
  const pressable = Boolean(to || href || onPress);
  const content = (
    <>
      <Icon icon={icon} size={20} className={tone === 'error' ? styles.iconError : styles.icon} />
      <span className={styles.rowTexts}>
        <span className={tone === 'error' ? styles.labelError : styles.label}>{label}</span>
        {detail ? <span className={styles.detail}>{detail}</span> : null}
      </span>
      {value !== undefined && value !== null ? (
        <span className={`${styles.value} ${selectable ? styles.selectable : ''}`}>{value}</span>
      ) : null}
      {trailing ?? (pressable ? <Icon icon={chevronForward} size={16} className={styles.chevron} /> : null)}
    </>
  );
  if (to) {
    return (
      <Link className={`${styles.row} ${styles.pressable}`} to={to}>
        {content}
      </Link>
    );
  }
  if (href) {
    return (
      <a className={`${styles.row} ${styles.pressable}`} href={href} target={href.startsWith('http') ? '_blank' : undefined} rel="noopener noreferrer">
        {content}
      </a>
    );
  }
  if (onPress) {
    return (
      <button type="button" className={`${styles.row} ${styles.pressable}`} onClick={onPress}>
        {content}
      </button>
    );
  }
  return <div className={styles.row}>{content}</div>;
}
