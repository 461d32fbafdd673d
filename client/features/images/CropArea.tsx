import { useEffect, useLayoutEffect, useRef, useState, type PointerEvent, type WheelEvent } from 'react';
import {
  clampOffset,
  croppedAreaPixels,
  displayScale,
  frameSize,
  type Area,
  type Size,
} from './cropImage';
import styles from './CropArea.module.css';

export const MIN_ZOOM = 1;
export const MAX_ZOOM = 3;

export interface CropAreaProps {
  imageUri: string;
  aspectRatio: number;
  zoom: number;
  offset: { x: number; y: number };
  onOffsetChange: (offset: { x: number; y: number }) => void;
  onZoomChange: (zoom: number) => void;
  /** Called with the framed area in the picture's pixels whenever it changes. */
  onAreaChange: (area: Area) => void;
}

export function CropArea({ imageUri, aspectRatio, zoom, offset, onOffsetChange, onZoomChange, onAreaChange }: CropAreaProps) {
  const box = useRef<HTMLDivElement>(null);
  const [boxSize, setBoxSize] = useState<Size | null>(null);
  const [imageSize, setImageSize] = useState<Size | null>(null);
  const drag = useRef<{ pointerX: number; pointerY: number; startX: number; startY: number } | null>(null);

  useLayoutEffect(() => {
    const element = box.current;
    if (!element) return;
    const measure = () => setBoxSize({ width: element.clientWidth, height: element.clientHeight });
    measure();
    const observer = typeof ResizeObserver !== 'undefined' ? new ResizeObserver(measure) : null;
    observer?.observe(element);
    return () => observer?.disconnect();
  }, []);

  const frame = boxSize ? frameSize(boxSize, aspectRatio) : null;
  const scale = frame && imageSize ? displayScale(imageSize, frame, zoom) : null;

  useEffect(() => {
    if (!frame || !imageSize || !scale || frame.width === 0) return;
    const clamped = clampOffset(offset, imageSize, frame, scale);
    if (clamped.x !== offset.x || clamped.y !== offset.y) {
      onOffsetChange(clamped);
      return;
    }
    onAreaChange(croppedAreaPixels(clamped, imageSize, frame, scale));
    // The frame and scale are derived from the listed values.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [boxSize?.width, boxSize?.height, imageSize, aspectRatio, zoom, offset.x, offset.y]);

  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    event.currentTarget.setPointerCapture?.(event.pointerId);
    drag.current = { pointerX: event.clientX, pointerY: event.clientY, startX: offset.x, startY: offset.y };
  };

  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    if (!drag.current || !frame || !imageSize || !scale) return;
    const next = {
      x: drag.current.startX + event.clientX - drag.current.pointerX,
      y: drag.current.startY + event.clientY - drag.current.pointerY,
    };
    onOffsetChange(clampOffset(next, imageSize, frame, scale));
  };

  const endDrag = () => {
    drag.current = null;
  };

  const onWheel = (event: WheelEvent<HTMLDivElement>) => {
    const next = Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, zoom - event.deltaY * 0.002));
    onZoomChange(Math.round(next * 10) / 10);
  };

  return (
    <div
      ref={box}
      className={styles.area}
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onPointerUp={endDrag}
      onPointerCancel={endDrag}
      onWheel={onWheel}
    >
      <img
        className={styles.image}
        src={imageUri}
        alt=""
        draggable={false}
        crossOrigin="anonymous"
        onLoad={(event) => setImageSize({ width: event.currentTarget.naturalWidth, height: event.currentTarget.naturalHeight })}
        style={
          imageSize && scale
            ? {
                width: imageSize.width * scale,
                height: imageSize.height * scale,
                transform: `translate(calc(-50% + ${offset.x}px), calc(-50% + ${offset.y}px))`,
              }
            : { visibility: 'hidden' }
        }
      />
      {frame ? <div className={styles.frame} style={{ width: frame.width, height: frame.height }} /> : null}
    </div>
  );
}
