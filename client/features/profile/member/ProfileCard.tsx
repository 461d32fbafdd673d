import type { ReactNode } from 'react';
import styles from './MemberProfile.module.css';

export interface ProfileCardProps {
  title?: string;
  children: ReactNode;
  className?: string;
  testId?: string;
}

/** One card of the profile: a title over its content. */
export function ProfileCard({ title, children, className, testId }: ProfileCardProps) {
  return (
    <section className={[styles.card, className].filter(Boolean).join(' ')} data-testid={testId}>
      {title ? <h2 className={styles.cardTitle}>{title}</h2> : null}
      {children}
    </section>
  );
}

/** Label and value pairs; a pair without a value is left out. */
export function InfoRows({ rows }: { rows: Array<[string, ReactNode]> }) {
  const shown = rows.filter(([, value]) => value !== null && value !== undefined && value !== '' && value !== false);
  if (shown.length === 0) return null;
  return (
    <dl className={styles.rows}>
      {shown.map(([label, value]) => (
        <div key={label} style={{ display: 'contents' }}>
          <dt>{label}</dt>
          <dd>{value}</dd>
        </div>
      ))}
    </dl>
  );
}
