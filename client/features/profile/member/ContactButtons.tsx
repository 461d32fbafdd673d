import { useTranslation } from 'react-i18next';
import { chatbubbleOutline, logoWhatsapp } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Config } from '@/constants/Config';
import { whatsappNumber } from '../format';
import { whatsappHref } from './memberProfileRules';
import styles from './MemberProfile.module.css';

const open = (href: string) => window.open(href, '_blank', 'noopener,noreferrer');

/** WhatsApp and text message to the member's phone. */
export function ContactButtons({ phone }: { phone: string }) {
  const { t } = useTranslation('profile');
  const chat = whatsappHref(Config.whatsappChatUrl, whatsappNumber(phone));
  return (
    <div className={styles.buttonPair}>
      {chat ? <Button title={t('userProfile.contact.whatsapp')} variant="success" leftIcon={logoWhatsapp} fullWidth onClick={() => open(chat)} /> : null}
      <Button
        title={t('userProfile.contact.sms')}
        variant="secondary"
        leftIcon={chatbubbleOutline}
        fullWidth
        onClick={() => window.location.assign(`sms:${phone.replace(/\s/g, '')}`)}
      />
    </div>
  );
}
