import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { MultilineText } from '@/lib/i18n/MultilineText';
import { AnalyticsEvents, track } from '@/services/analytics';
import styles from './LegalScreen.module.css';

/** The sections of each text, in reading order; each has a title and a body under its block. */
export const LEGAL_SECTIONS = {
  privacyPolicy: ['controller', 'data', 'purposes', 'legalBasis', 'sharing', 'retention', 'security', 'rights', 'cookies', 'changes', 'contact'],
  termsOfService: ['service', 'accounts', 'academies', 'payments', 'conduct', 'content', 'availability', 'liability', 'termination', 'law', 'contact'],
} as const;

type LegalText = keyof typeof LEGAL_SECTIONS;

function LegalScreen({ text }: { text: LegalText }) {
  const { t } = useTranslation('auth');
  return (
    <div className={styles.screen}>
      <ModalHeader title={t(`${text}.title`)} />
      <article className={styles.body}>
        <p className={styles.updated}>{t(`${text}.lastUpdated`)}</p>
        <MultilineText as="p" className={styles.paragraph}>
          {t(`${text}.intro`)}
        </MultilineText>
        {LEGAL_SECTIONS[text].map((section, index) => (
          <section key={section}>
            <h2 className={styles.heading}>
              {index + 1}. {t(`${text}.sections.${section}.title`)}
            </h2>
            <MultilineText as="p" className={styles.paragraph}>
              {t(`${text}.sections.${section}.body`)}
            </MultilineText>
          </section>
        ))}
      </article>
    </div>
  );
}

export function PrivacyPolicyScreen() {
  useEffect(() => {
    void track(AnalyticsEvents.PRIVACY_POLICY_VIEWED);
  }, []);
  return <LegalScreen text="privacyPolicy" />;
}

export function TermsOfServiceScreen() {
  return <LegalScreen text="termsOfService" />;
}
