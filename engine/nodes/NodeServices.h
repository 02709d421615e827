#pragma once

class BaseNode;
class TaskScheduler;

// The task scheduler of the node's scene through its scene manager's services; null when the
// node has no scene manager or its scene has no scheduler.
TaskScheduler* findSceneScheduler(const BaseNode* node);
