extends Navigation

# The shared level (../level.json) on this engine: its boxes as static bodies, the
# navmesh our engine built for it (the same polygons), its agents walking their
# routes and steering round each other, its cones casting their rays every physics
# frame. Prints one JSON line with the time per frame and quits.
#
# Arguments: --level=PATH --navmesh=PATH [--warmup=FRAMES] [--frames=FRAMES]

class Walker:
	var position = Vector3()
	var velocity = Vector3()
	var ends = []
	var heading = 1
	var path = PoolVector3Array()
	var corner = 0

var level
var walkers = []
var step = 0.02
var warmup = 100
var frames = 1000
var frame = 0
var started_usec = 0
var script_usec = 0
var rays_usec = 0
var hits = 0
var arrivals = 0


func _ready():
	var args = {}
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--") and arg.find("=") > 0:
			var pair = arg.substr(2, arg.length() - 2).split("=", true, 1)
			args[pair[0]] = pair[1]
	level = read_json(args.get("level", ""))
	var navmesh = read_json(args.get("navmesh", ""))
	if level == null or navmesh == null:
		printerr("peer: --level and --navmesh must name readable JSON files")
		get_tree().quit(2)
		return
	warmup = int(args.get("warmup", "100"))
	frames = int(args.get("frames", "1000"))
	if int(level.physicsHz) != Engine.iterations_per_second:
		printerr("peer: the level's physicsHz differs from the project's physics rate")
		get_tree().quit(2)
		return
	step = 1.0 / Engine.iterations_per_second
	for box in level.boxes:
		add_box(box)
	add_navmesh(navmesh)
	for route in level.routes:
		var w = Walker.new()
		w.ends = [get_closest_point(vec3(route.from)), get_closest_point(vec3(route.to))]
		w.position = w.ends[0]
		plan(w)
		walkers.append(w)


func read_json(path):
	var file = File.new()
	if path == "" or file.open(path, File.READ) != OK:
		return null
	var parsed = JSON.parse(file.get_as_text())
	file.close()
	return parsed.result if parsed.error == OK else null


func vec3(v):
	return Vector3(v[0], v[1], v[2])


func add_box(box):
	var shape = BoxShape.new()
	shape.extents = vec3(box.size) / 2
	var collision = CollisionShape.new()
	collision.shape = shape
	var body = StaticBody.new()
	body.transform = Transform(Basis(Vector3.UP, deg2rad(box.yaw)), vec3(box.center))
	body.add_child(collision)
	add_child(body)


func add_navmesh(data):
	var mesh = NavigationMesh.new()
	mesh.set_cell_size(level.navmesh.cellSize)
	mesh.set_cell_height(level.navmesh.cellHeight)
	var vertices = PoolVector3Array()
	for v in data.vertices:
		vertices.append(vec3(v))
	mesh.set_vertices(vertices)
	for polygon in data.polygons:
		var corners = PoolIntArray()
		for i in polygon:
			corners.append(int(i))
		mesh.add_polygon(corners)
	navmesh_add(mesh, Transform.IDENTITY)


func plan(w):
	w.path = get_simple_path(w.position, w.ends[w.heading], true)
	w.corner = 0


func _physics_process(_delta):
	if frame == warmup:
		started_usec = OS.get_ticks_usec()
		script_usec = 0
		rays_usec = 0
	elif frame == warmup + frames:
		report()
		return
	var began = OS.get_ticks_usec()
	walk()
	var walked = OS.get_ticks_usec()
	cast_cones()
	var cast = OS.get_ticks_usec()
	script_usec += cast - began
	rays_usec += cast - walked
	frame += 1


func walk():
	var agent = level.agent
	for w in walkers:
		if w.position.distance_to(w.ends[w.heading]) <= agent.arriveWithin:
			w.heading = 1 - w.heading
			arrivals += 1
			plan(w)
	var wanted = []
	for w in walkers:
		wanted.append(steer(w, agent) + avoid(w, agent))
	for i in range(walkers.size()):
		var w = walkers[i]
		var target = wanted[i]
		if target.length() > agent.speed:
			target = target.normalized() * agent.speed
		w.velocity = w.velocity.move_toward(target, agent.acceleration * step)
		w.position = get_closest_point(w.position + w.velocity * step)


# Toward the next corner of the path, braking to halt at its end.
func steer(w, agent):
	while w.corner < w.path.size() and flat(w.path[w.corner] - w.position).length() < 0.1:
		w.corner += 1
	if w.corner >= w.path.size():
		return Vector3()
	var to_corner = flat(w.path[w.corner] - w.position)
	var left = to_corner.length()
	for k in range(w.corner + 1, w.path.size()):
		left += flat(w.path[k] - w.path[k - 1]).length()
	var speed = min(agent.speed, sqrt(2.0 * agent.acceleration * left))
	return to_corner.normalized() * speed


# Away from the agents it would pass closer than two radii within the next two
# seconds, more strongly the sooner and the closer.
func avoid(w, agent):
	var push = Vector3()
	var reach = agent.radius * 12.0
	var clearance = agent.radius * 2.0 + 0.2
	for other in walkers:
		if other == w:
			continue
		var offset = flat(other.position - w.position)
		if offset.length() > reach:
			continue
		var closing = flat(other.velocity - w.velocity)
		var t = 0.0
		if closing.length_squared() > 0.0001:
			t = clamp(-offset.dot(closing) / closing.length_squared(), 0.0, 2.0)
		var nearest = offset + closing * t
		var gap = nearest.length()
		if gap < clearance:
			var away = -nearest.normalized() if gap > 0.001 else Vector3(-offset.z, 0, offset.x).normalized()
			push += away * agent.speed * (1.0 - gap / clearance) / (1.0 + t)
	return push


func flat(v):
	return Vector3(v.x, 0, v.z)


func cast_cones():
	var space = get_world().direct_space_state
	var seconds = frame * step
	var cone = level.cone
	var rays = int(cone.rays)
	for c in level.cones:
		var origin = vec3(c.position)
		var heading = c.startDegrees + c.turnDegreesPerSecond * seconds
		for i in range(rays):
			var a = deg2rad(heading - cone.degrees / 2 + cone.degrees * i / (rays - 1))
			var hit = space.intersect_ray(origin, origin + Vector3(sin(a), 0, cos(a)) * cone.radius)
			if not hit.empty():
				hits += 1


func report():
	var total = OS.get_ticks_usec() - started_usec
	var result = {
		"engine": "Godot " + Engine.get_version_info().string,
		"frames": frames,
		"agents": walkers.size(),
		"raysPerFrame": level.cones.size() * int(level.cone.rays),
		"hitsPerFrame": float(hits) / (warmup + frames),
		"arrivalsPer1000Frames": 1000.0 * arrivals / (warmup + frames),
		"msPerFrame": total / 1000.0 / frames,
		"scriptMsPerFrame": script_usec / 1000.0 / frames,
		"raysMsPerFrame": rays_usec / 1000.0 / frames,
	}
	print(JSON.print(result))
	get_tree().quit(0)
