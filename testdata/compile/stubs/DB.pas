{ The part of Delphi's DB unit the compile check's fixtures use. }
unit DB;

{$mode delphi}

interface

uses
  SysUtils, Classes;

type
  EDatabaseError = class(Exception);

  TField = class(TComponent)
  private
    FText: string;
    function GetAsInteger: Integer;
    procedure SetAsInteger(Value: Integer);
  public
    property AsString: string read FText write FText;
    property AsInteger: Integer read GetAsInteger write SetAsInteger;
  end;
  TStringField = class(TField);
  TIntegerField = class(TField);

  TFields = class
  private
    function GetField(Index: Integer): TField;
  public
    property Fields[Index: Integer]: TField read GetField; default;
  end;

  TParam = class(TCollectionItem)
  private
    FText: string;
  public
    property AsString: string read FText write FText;
  end;

  TParams = class(TCollection)
  public
    function ParamByName(const Value: string): TParam;
  end;

  TDataSet = class;
  TDataSetNotifyEvent = procedure(DataSet: TDataSet) of object;

  TDataSet = class(TComponent)
  private
    FActive: Boolean;
    FFields: TFields;
    FFilter: string;
    FFiltered: Boolean;
  public
    procedure Open;
    procedure Close;
    procedure First;
    procedure Next;
    procedure Refresh;
    function Eof: Boolean;
    function IsEmpty: Boolean;
    function RecordCount: Integer;
    function FieldByName(const FieldName: string): TField;
    property Fields: TFields read FFields;
    property Active: Boolean read FActive write FActive;
    property Filter: string read FFilter write FFilter;
    property Filtered: Boolean read FFiltered write FFiltered;
  end;

  TDataSource = class(TComponent)
  private
    FDataSet: TDataSet;
  published
    property DataSet: TDataSet read FDataSet write FDataSet;
  end;

  TCustomConnection = class(TComponent)
  private
    FConnected: Boolean;
  public
    procedure Open;
    procedure Close;
    property Connected: Boolean read FConnected write FConnected;
  end;

implementation

function TField.GetAsInteger: Integer;
begin
  Result := StrToIntDef(FText, 0);
end;

procedure TField.SetAsInteger(Value: Integer);
begin
  FText := IntToStr(Value);
end;

function TFields.GetField(Index: Integer): TField;
begin
  Result := nil;
end;

function TParams.ParamByName(const Value: string): TParam;
begin
  Result := nil;
end;

procedure TDataSet.Open;
begin
  FActive := True;
end;

procedure TDataSet.Close;
begin
  FActive := False;
end;

procedure TDataSet.First;
begin
end;

procedure TDataSet.Next;
begin
end;

procedure TDataSet.Refresh;
begin
end;

function TDataSet.Eof: Boolean;
begin
  Result := True;
end;

function TDataSet.IsEmpty: Boolean;
begin
  Result := True;
end;

function TDataSet.RecordCount: Integer;
begin
  Result := 0;
end;

function TDataSet.FieldByName(const FieldName: string): TField;
begin
  Result := nil;
end;

procedure TCustomConnection.Open;
begin
  FConnected := True;
end;

procedure TCustomConnection.Close;
begin
  FConnected := False;
end;

end.
