// CSS cannot run a spring, but `linear()` can follow one: sample the motion of
// a damped spring from 0 to 1 and hand the points to the transition.
export interface SpringConfig {
  damping: number;
  stiffness: number;
  mass: number;
}

export interface SpringEasing {
  easing: string;
  durationMs: number;
}

const STEP_S = 1 / 600;
const REST_DISTANCE = 0.001;
const REST_VELOCITY = 0.01;
const SAMPLES = 40;

export function springEasing({ damping, stiffness, mass }: SpringConfig): SpringEasing {
  const trace: number[] = [];
  let position = 0;
  let velocity = 0;
  let t = 0;
  // Semi-implicit Euler; the step is far below the spring's period.
  for (;;) {
    const force = -stiffness * (position - 1) - damping * velocity;
    velocity += (force / mass) * STEP_S;
    position += velocity * STEP_S;
    t += STEP_S;
    trace.push(position);
    if ((Math.abs(position - 1) < REST_DISTANCE && Math.abs(velocity) < REST_VELOCITY) || t > 5) break;
  }
  const points: string[] = ['0'];
  for (let i = 1; i < SAMPLES; i++) {
    const value = trace[Math.min(trace.length - 1, Math.round((i / SAMPLES) * (trace.length - 1)))];
    points.push(String(Number(value.toFixed(4))));
  }
  points.push('1');
  return { easing: `linear(${points.join(', ')})`, durationMs: Math.round(t * 1000) };
}

/** The tab bar indicator's spring. */
export const TAB_INDICATOR_SPRING = springEasing({ damping: 18, stiffness: 180, mass: 0.6 });
