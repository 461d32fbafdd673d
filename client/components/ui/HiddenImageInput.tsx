import type { Ref } from 'react';

export interface HiddenImageInputProps {
  ref?: Ref<HTMLInputElement>;
  /** The picture types offered; by default those the server stores. */
  accept?: string;
  label?: string;
  testId?: string;
  onPick: (file: File | undefined) => void;
}

/**
 * The file chooser behind a picture button: hidden, and emptied after each
 * choice so that choosing the same file again still counts.
 */
export function HiddenImageInput({ ref, accept = 'image/jpeg,image/png,image/webp', label, testId, onPick }: HiddenImageInputProps) {
  return (
    <input
      ref={ref}
      type="file"
      accept={accept}
      hidden
      aria-label={label}
      data-testid={testId}
      onChange={(event) => {
        onPick(event.target.files?.[0]);
        event.target.value = '';
      }}
    />
  );
}
