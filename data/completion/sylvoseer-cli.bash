# bash completion for sylvoseer-cli: its commands, each command's options, and file arguments
# offered by kind: tree files (.ki), canvas files (.qob), pictures. The lists follow the tool's
# own --help; tests/package checks that they agree.

# The options of one command, --help included.
_sylvoseer_cli_options()
{
    case $1 in
        new-tree) echo --program-folder --parts --seed --width --height --colour --out ;;
        tick) echo --seed --steps --ticks --save-mutants --out ;;
        info) echo --verify ;;
        wallpaper) echo --program-folder ;;
        default-tree) echo --program-folder --parts --seed --out ;;
        new-canvas)
            echo --width --height --colour --background --interval --renew --zoom --garden \
                --program-folder --seed --out
            ;;
        plant) echo --at --random --seed --out ;;
        timelapse) echo --ticks --every --steps --seed --max-width --out ;;
    esac
    echo --help
}

# Offers the files of one kind (and folders to walk into). Upper-case extensions, as the
# Windows program writes them, are offered too.
_sylvoseer_cli_files()
{
    case $1 in
        tree) _filedir ki ;;
        canvas) _filedir qob ;;
        picture) _filedir '@(png|jpg|jpeg|bmp)' ;;
        readable) _filedir '@(ki|qob|ini|png|jpg|jpeg|bmp)' ;;
        folder) _filedir -d ;;
    esac
}

# The kind of the n-th plain argument (from 1) of a command.
_sylvoseer_cli_argument_kind()
{
    case $1:$2 in
        tick:1 | wallpaper:1 | export:1 | timelapse:1 | plant:2) echo canvas ;;
        plant:1) echo tree ;;
        export:2 | convert:*) echo picture ;;
        info:1) echo readable ;;
    esac
}

_sylvoseer_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    local commands="new-tree tick export wallpaper default-tree info convert new-canvas plant timelapse"
    if ((cword == 1)); then
        mapfile -t COMPREPLY < <(compgen -W "$commands --help" -- "$cur")
        return
    fi
    local command=${words[1]}

    case $prev in
        --out)
            case $command in
                default-tree) _sylvoseer_cli_files tree ;;
                timelapse) _filedir webp ;;
                *) _sylvoseer_cli_files canvas ;;
            esac
            return
            ;;
        --background)
            _sylvoseer_cli_files picture
            return
            ;;
        --program-folder | --save-mutants)
            _sylvoseer_cli_files folder
            return
            ;;
        --help) return ;;
        --garden | --*=*) ;;
        --*)
            # A number, a colour, a position or a list of part files: nothing to offer.
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_sylvoseer_cli_options "$command")" -- "$cur")
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    # Every option but --help and --garden takes a value, so a plain argument is a word that is
    # neither an option nor an option's value.
    local i position=1
    for ((i = 2; i < cword; i++)); do
        case ${words[i]} in
            --help | --garden | --*=*) ;;
            --*) ((i++)) ;;
            *) ((position++)) ;;
        esac
    done
    _sylvoseer_cli_files "$(_sylvoseer_cli_argument_kind "$command" "$position")"
} && complete -F _sylvoseer_cli sylvoseer-cli
