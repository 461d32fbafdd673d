import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { ModalContentWrapper } from '@/components/ui/ModalContentWrapper';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { readReleaseNotes, trackChangelogViewed } from './releaseNotes';
import styles from './ChangelogScreen.module.css';

/** The release notes of each version, newest first, from the translated texts. */
export function ChangelogScreen() {
  const { t } = useTranslation();
  const versions = readReleaseNotes(t('profile:changelogScreen.versions', { returnObjects: true }));

  useEffect(() => {
    trackChangelogViewed();
  }, []);

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('profile:changelogScreen.title')} />
      <div className={styles.scroll}>
        <ModalContentWrapper>
          <ul className={styles.list}>
            {versions.map((release, index) => (
              <li key={`${release.version}-${index}`}>
                <h2 className={styles.versionTitle}>{t('common:app.version', { version: release.version })}</h2>
                <p className={styles.date}>{release.date}</p>
                <div className={styles.groups}>
                  {release.changes.map((group, groupIndex) => (
                    <section key={groupIndex} className={styles.group}>
                      <h3 className={styles.groupTitle}>{group.type}</h3>
                      <ul className={styles.items}>
                        {group.items.map((item, itemIndex) => (
                          <li key={itemIndex} className={styles.item}>
                            <span className={styles.dot} aria-hidden />
                            <span>{item}</span>
                          </li>
                        ))}
                      </ul>
                    </section>
                  ))}
                </div>
              </li>
            ))}
          </ul>
        </ModalContentWrapper>
      </div>
    </div>
  );
}
