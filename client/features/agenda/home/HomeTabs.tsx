import { useTranslation } from 'react-i18next';
import styles from './Home.module.css';

export const HOME_TABS = ['schedule', 'enrollments', 'todo'] as const;
export type HomeTab = (typeof HOME_TABS)[number];

interface Props {
  value: HomeTab;
  onChange: (tab: HomeTab) => void;
  /** The server's count of pending tasks, drawn on "To do" when above zero. */
  taskCount: number | undefined;
}

export function HomeTabs({ value, onChange, taskCount }: Props) {
  const { t } = useTranslation('agenda');
  return (
    <div className={styles.tabs} role="tablist" aria-label={t('home.tabsLabel')}>
      {HOME_TABS.map((tab) => (
        <button
          key={tab}
          type="button"
          role="tab"
          id={`home-tab-${tab}`}
          aria-selected={value === tab}
          aria-controls="home-tab-panel"
          className={`${styles.tab} ${value === tab ? styles.tabOn : ''}`}
          onClick={() => onChange(tab)}
        >
          {t(`home.tabs.${tab}`)}
          {tab === 'todo' && taskCount !== undefined && taskCount > 0 ? (
            <span className={styles.badge} data-testid="todo-badge" aria-label={t('home.pendingTasks', { count: taskCount })}>
              {taskCount > 99 ? '99+' : taskCount}
            </span>
          ) : null}
        </button>
      ))}
    </div>
  );
}
