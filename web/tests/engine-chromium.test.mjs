// The engine suite's scenarios (engines/scenarios.mjs) in Chromium, over CDP.
import { engineSuite } from './engines/suite.mjs';

engineSuite('chromium');
