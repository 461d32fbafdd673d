import { useState } from 'react';
import { checkmarkCircle, warningOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { applyEnvironment, getApiBaseUrl, useEnvironmentStore, type Environment } from '@/stores/environmentStore';
import styles from './EnvironmentSwitcherScreen.module.css';

// A hidden page for the team, reached by its address only; its texts are French in every language.
const TEXTS = {
  title: 'Environnement',
  currentApi: 'API actuelle',
  choose: "Choisir l'environnement",
  notConfigured: 'Non configuré',
  current: 'Actuel',
  warning: "Changer d'environnement va vous deconnecter et redemarrer l'application.",
  apply: 'Appliquer',
  applying: 'Application...',
} as const;

const LABELS: Record<Environment, string> = { prod: 'Production', dev: 'Dev' };
const CHOICES: Environment[] = ['prod', 'dev'];

export function EnvironmentSwitcherScreen() {
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const stored = useEnvironmentStore((state) => state.environment);
  const [choice, setChoice] = useState<Environment>(stored);
  const [isApplying, setIsApplying] = useState(false);
  const apiAddress = getApiBaseUrl();
  const changed = choice !== stored;

  const apply = async () => {
    setIsApplying(true);
    try {
      await applyEnvironment(choice);
    } finally {
      setIsApplying(false);
    }
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={TEXTS.title} onClose={dismiss} />
      <div className={styles.body}>
        <div className={styles.current}>
          <p className={styles.currentLabel}>{`${TEXTS.currentApi} (${LABELS[stored]})`}</p>
          <p className={styles.address}>{apiAddress}</p>
        </div>

        <h2 className={styles.sectionTitle}>{TEXTS.choose}</h2>
        <div className={styles.options} role="radiogroup" aria-label={TEXTS.choose}>
          {CHOICES.map((environment) => (
            <button
              key={environment}
              type="button"
              role="radio"
              aria-checked={choice === environment}
              className={`${styles.option} ${choice === environment ? styles.selected : ''}`}
              onClick={() => setChoice(environment)}
            >
              <span className={styles.optionTexts}>
                <span className={styles.optionName}>{LABELS[environment]}</span>
                <span className={styles.optionDetail}>{environment === 'prod' ? apiAddress : TEXTS.notConfigured}</span>
              </span>
              {environment === stored ? <span className={styles.badge}>{TEXTS.current}</span> : null}
              {choice === environment ? <Icon icon={checkmarkCircle} size={22} className={styles.check} /> : null}
            </button>
          ))}
        </div>

        {changed ? (
          <p className={styles.warning} role="status">
            <Icon icon={warningOutline} size={20} />
            {TEXTS.warning}
          </p>
        ) : null}

        <Button variant="primary" size="large" fullWidth disabled={!changed || isApplying} onClick={() => void apply()}>
          {isApplying ? TEXTS.applying : TEXTS.apply}
        </Button>
      </div>
    </div>
  );
}
