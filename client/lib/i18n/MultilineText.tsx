import styles from './MultilineText.module.css';

interface MultilineTextProps {
  children: string;
  as?: 'span' | 'p' | 'div';
  className?: string;
}

// Texts may hold "\n"; pre-line shows those as breaks while still wrapping
// and collapsing other spaces as usual.
export function MultilineText({ children, as: Tag = 'span', className }: MultilineTextProps) {
  const classes = className ? `${styles.multiline} ${className}` : styles.multiline;
  return <Tag className={classes}>{children}</Tag>;
}
