// The engine suite's scenarios (engines/scenarios.mjs) in WebKitGTK, over W3C WebDriver.
import { engineSuite } from './engines/suite.mjs';

engineSuite('webkit');
