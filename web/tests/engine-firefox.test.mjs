// The engine suite's scenarios (engines/scenarios.mjs) in Firefox ESR, over WebDriver BiDi.
import { engineSuite } from './engines/suite.mjs';

engineSuite('firefox');
