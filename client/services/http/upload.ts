/** The picture to send: its bytes, or the address of a local image (blob:, data:). */
export type UploadSource = Blob | ArrayBuffer | Uint8Array | string;

async function bytesOf(source: UploadSource): Promise<BodyInit> {
  if (typeof source !== 'string') return source as BodyInit;
  const local = await fetch(source);
  return local.blob();
}

/**
 * Sends a JPEG straight to the storage address a domain endpoint handed out.
 * It bypasses apiClient on purpose: a pre-signed address carries its own
 * authorisation, and the session token must not leak to storage.
 */
export async function uploadToPresignedUrl(
  presignedUrl: string,
  image: UploadSource,
  extraHeaders: Record<string, string> = {},
): Promise<void> {
  const headers = new Headers(extraHeaders);
  headers.set('Content-Type', 'image/jpeg');
  const response = await fetch(presignedUrl, {
    method: 'PUT',
    headers,
    body: await bytesOf(image),
    credentials: 'omit',
  });
  if (!response.ok) {
    const text = await response.text().catch(() => '');
    throw new Error(`Upload failed: ${response.status} ${response.statusText} - ${text}`);
  }
}
