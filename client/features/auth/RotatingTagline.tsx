import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import styles from './AuthSplitFrame.module.css';

const TAGLINE_KEYS = ['auth:splitPanel.loginTagline1', 'auth:splitPanel.loginTagline2', 'auth:splitPanel.loginTagline3'];
export const TAGLINE_INTERVAL_MS = 4_000;
/** The next line appears this long after the current one starts to fade. */
export const TAGLINE_SWAP_DELAY_MS = 800;

export function RotatingTagline() {
  const { t } = useTranslation();
  const [index, setIndex] = useState(0);
  const [visible, setVisible] = useState(true);

  useEffect(() => {
    let swap: ReturnType<typeof setTimeout> | undefined;
    const interval = setInterval(() => {
      setVisible(false);
      swap = setTimeout(() => {
        setIndex((current) => (current + 1) % TAGLINE_KEYS.length);
        setVisible(true);
      }, TAGLINE_SWAP_DELAY_MS);
    }, TAGLINE_INTERVAL_MS);
    return () => {
      clearInterval(interval);
      clearTimeout(swap);
    };
  }, []);

  return (
    <p className={`${styles.tagline} ${visible ? '' : styles.taglineHidden}`} aria-live="off">
      {t(TAGLINE_KEYS[index])}
    </p>
  );
}
