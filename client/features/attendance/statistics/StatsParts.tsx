import type { ReactNode } from 'react';
import styles from './AttendanceStats.module.css';

export function StatsCard({ title, children, testId }: { title: string; children: ReactNode; testId?: string }) {
  return (
    <section className={styles.card} data-testid={testId}>
      <h2 className={styles.cardTitle}>{title}</h2>
      {children}
    </section>
  );
}

/** One choice among a few, drawn as tabs. */
export function StatsTabs<T extends string>({
  options,
  value,
  onChange,
  label,
  labelOf,
}: {
  options: readonly T[];
  value: T;
  onChange: (value: T) => void;
  label: string;
  labelOf: (value: T) => string;
}) {
  return (
    <div className={styles.tabs} role="tablist" aria-label={label}>
      {options.map((option) => (
        <button
          key={option}
          type="button"
          role="tab"
          aria-selected={value === option}
          className={`${styles.tab} ${value === option ? styles.tabOn : ''}`}
          onClick={() => onChange(option)}
        >
          {labelOf(option)}
        </button>
      ))}
    </div>
  );
}

/** A figure over its label. */
export function Figure({ value, label, tone }: { value: ReactNode; label: string; tone?: 'success' | 'warning' | 'error' | 'info' }) {
  return (
    <div className={styles.figure}>
      <span className={`${styles.figureValue} ${tone ? styles[`tone_${tone}`] : ''}`}>{value}</span>
      <span className={styles.figureLabel}>{label}</span>
    </div>
  );
}

export interface Bar {
  key: string;
  value: number;
  /** What the bar says when pointed at or read aloud. */
  description: string;
  /** A mark under the bar (the first bar of a year), if any. */
  mark?: string;
}

/** Plain bars, scaled to the highest one. */
export function BarChart({ bars, label }: { bars: Bar[]; label: string }) {
  const highest = Math.max(1, ...bars.map((bar) => bar.value));
  return (
    <figure className={styles.chart} aria-label={label}>
      <div className={styles.bars}>
        {bars.map((bar) => (
          <span key={bar.key} className={styles.barSlot} title={bar.description} aria-label={bar.description} role="img">
            <span className={styles.bar} style={{ height: `${(bar.value / highest) * 100}%` }} />
          </span>
        ))}
      </div>
      <div className={styles.marks} aria-hidden>
        {bars.map((bar) => (
          <span key={bar.key} className={styles.markSlot}>
            {bar.mark ? <span className={styles.mark}>{bar.mark}</span> : null}
          </span>
        ))}
      </div>
    </figure>
  );
}
